{
  "name": "Unlit/Color",
  "lod": 100,
  "properties": [
    {"name": "_Color", "type": "Color", "default": [1, 1, 1, 1]}
  ],
  "passes": [
    {
      "name": "UNLIT",
      "vertex": [
        "#version 300 es",
        "uniform mat4 MATRIX_MVP;",
        "in vec3 a_position;",
        "void main() { gl_Position = MATRIX_MVP * vec4(a_position, 1.0); }"
      ],
      "fragment": [
        "#version 300 es",
        "precision mediump float;",
        "uniform vec4 _Color;",
        "out vec4 fragColor;",
        "void main() { fragColor = _Color; }"
      ]
    }
  ]
}
