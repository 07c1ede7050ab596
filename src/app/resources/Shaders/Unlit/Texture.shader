{
  "name": "Unlit/Texture",
  "lod": 100,
  "properties": [
    {"name": "_MainTex", "type": "Texture", "default": "white"}
  ],
  "passes": [
    {
      "name": "UNLIT",
      "vertex": [
        "#version 300 es",
        "uniform mat4 MATRIX_MVP;",
        "in vec3 a_position;",
        "in vec2 a_uv;",
        "out vec2 uv;",
        "void main() {",
        "  uv = a_uv;",
        "  gl_Position = MATRIX_MVP * vec4(a_position, 1.0);",
        "}"
      ],
      "fragment": [
        "#version 300 es",
        "precision mediump float;",
        "uniform sampler2D _MainTex;",
        "in vec2 uv;",
        "out vec4 fragColor;",
        "void main() { fragColor = texture(_MainTex, uv); }"
      ]
    }
  ]
}
