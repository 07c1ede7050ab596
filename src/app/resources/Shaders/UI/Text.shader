{
  "name": "UI/Text",
  "lod": 100,
  "queue": 3000,
  "keywords": ["BITMAP_GLYPHS"],
  "properties": [
    {"name": "_MainTex", "type": "Texture", "default": "white"},
    {"name": "_OutlineColor", "type": "Color", "default": [0, 0, 0, 1]}
  ],
  "passes": [
    {
      "name": "TEXT",
      "blend": ["SrcAlpha", "OneMinusSrcAlpha"],
      "cull": "Off",
      "zTest": "Always",
      "zWrite": false,
      "vertex": [
        "#version 300 es",
        "uniform mat4 MATRIX_MVP;",
        "in vec3 a_position;",
        "in vec2 a_uv;",
        "in vec4 a_color;",
        "out vec2 uv;",
        "out vec4 face;",
        "void main() {",
        "  uv = a_uv;",
        "  face = a_color;",
        "  gl_Position = MATRIX_MVP * vec4(a_position, 1.0);",
        "}"
      ],
      "fragment": [
        "#version 300 es",
        "precision mediump float;",
        "uniform sampler2D _MainTex;",
        "uniform vec4 _OutlineColor;",
        "in vec2 uv;",
        "in vec4 face;",
        "out vec4 fragColor;",
        "void main() {",
        "  vec4 t = texture(_MainTex, uv);",
        "#ifdef BITMAP_GLYPHS",
        "  fragColor = t * face;",
        "#else",
        "  // Red holds the glyph's coverage, green the coverage of glyph and outline together.",
        "  float fill = t.r;",
        "  float total = max(t.g, fill);",
        "  float inside = fill / max(total, 0.0001);",
        "  vec4 c = mix(_OutlineColor, face, inside);",
        "  fragColor = vec4(c.rgb, c.a * total);",
        "#endif",
        "}"
      ]
    }
  ]
}
