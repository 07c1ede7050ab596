{
  "name": "Particles/Additive",
  "lod": 100,
  "queue": 3000,
  "properties": [
    {"name": "_MainTex", "type": "Texture", "default": "white"},
    {"name": "_TintColor", "type": "Color", "default": [0.5, 0.5, 0.5, 0.5]}
  ],
  "passes": [
    {
      "name": "ADDITIVE",
      "blend": ["SrcAlpha", "One"],
      "cull": "Off",
      "zWrite": false,
      "vertex": [
        "#version 300 es",
        "uniform mat4 MATRIX_MVP;",
        "in vec3 a_position;",
        "in vec2 a_uv;",
        "in vec4 a_color;",
        "out vec2 uv;",
        "out vec4 tint;",
        "void main() {",
        "  uv = a_uv;",
        "  tint = a_color;",
        "  gl_Position = MATRIX_MVP * vec4(a_position, 1.0);",
        "}"
      ],
      "fragment": [
        "#version 300 es",
        "precision mediump float;",
        "uniform sampler2D _MainTex;",
        "uniform vec4 _TintColor;",
        "in vec2 uv;",
        "in vec4 tint;",
        "out vec4 fragColor;",
        "void main() { fragColor = 2.0 * tint * _TintColor * texture(_MainTex, uv); }"
      ]
    }
  ]
}
