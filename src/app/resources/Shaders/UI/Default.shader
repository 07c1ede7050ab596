{
  "name": "UI/Default",
  "lod": 100,
  "queue": 3000,
  "properties": [
    {"name": "_MainTex", "type": "Texture", "default": "white"},
    {"name": "_Color", "type": "Color", "default": [1, 1, 1, 1]}
  ],
  "passes": [
    {
      "name": "DEFAULT",
      "blend": ["SrcAlpha", "OneMinusSrcAlpha"],
      "cull": "Off",
      "zTest": "LEqual",
      "zWrite": false,
      "vertex": [
        "#version 300 es",
        "uniform mat4 MATRIX_MVP;",
        "uniform vec4 _Color;",
        "in vec3 a_position;",
        "in vec2 a_uv;",
        "in vec4 a_color;",
        "out vec2 uv;",
        "out vec4 tint;",
        "void main() {",
        "  uv = a_uv;",
        "  tint = a_color * _Color;",
        "  gl_Position = MATRIX_MVP * vec4(a_position, 1.0);",
        "}"
      ],
      "fragment": [
        "#version 300 es",
        "precision mediump float;",
        "uniform sampler2D _MainTex;",
        "in vec2 uv;",
        "in vec4 tint;",
        "out vec4 fragColor;",
        "void main() { fragColor = texture(_MainTex, uv) * tint; }"
      ]
    }
  ]
}
