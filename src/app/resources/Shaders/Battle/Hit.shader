{
  "name": "Battle/Hit",
  "lod": 200,
  "properties": [
    {
      "name": "_Color",
      "type": "Color",
      "default": [
        1,
        1,
        1,
        1
      ]
    },
    {
      "name": "_MainTex",
      "type": "Texture",
      "default": "white"
    },
    {
      "name": "_Value",
      "type": "Float",
      "default": 0
    },
    {
      "name": "_hitcolor",
      "type": "Color",
      "default": [
        1,
        1,
        1,
        1
      ]
    }
  ],
  "passes": [
    {
      "name": "FORWARD",
      "vertex": [
        "#version 300 es",
        "uniform mat4 MATRIX_MVP;",
        "uniform mat4 MATRIX_M;",
        "uniform mat4 MATRIX_V;",
        "in vec3 a_position;",
        "in vec3 a_normal;",
        "in vec2 a_uv;",
        "out vec2 uv;",
        "out vec3 worldNormal;",
        "out float viewDepth;",
        "void main() {",
        "  uv = a_uv;",
        "  worldNormal = mat3(MATRIX_M) * a_normal;",
        "  viewDepth = -(MATRIX_V * (MATRIX_M * vec4(a_position, 1.0))).z;",
        "  gl_Position = MATRIX_MVP * vec4(a_position, 1.0);",
        "}"
      ],
      "fragment": [
        "#version 300 es",
        "precision mediump float;",
        "uniform sampler2D _MainTex;",
        "uniform vec4 _Color;",
        "uniform float _Value;",
        "uniform vec4 _hitcolor;",
        "uniform vec4 _WorldSpaceLightPos0;",
        "uniform vec4 _LightColor0;",
        "uniform vec4 _AmbientColor;",
        "uniform vec4 _FogColor;",
        "uniform vec4 _FogParams;",
        "in vec2 uv;",
        "in vec3 worldNormal;",
        "in float viewDepth;",
        "out vec4 fragColor;",
        "void main() {",
        "  vec4 albedo = texture(_MainTex, uv) * _Color;",
        "  float lambert = max(dot(normalize(worldNormal), normalize(_WorldSpaceLightPos0.xyz)), 0.0);",
        "  vec3 lit = albedo.rgb * (_AmbientColor.rgb + _LightColor0.rgb * lambert);",
        "  lit = mix(lit, _hitcolor.rgb, clamp(_Value, 0.0, 1.0));",
        "  float fogged = _FogParams.z * clamp((viewDepth - _FogParams.x) / max(_FogParams.y - _FogParams.x, 1e-4), 0.0, 1.0);",
        "  fragColor = vec4(mix(lit, _FogColor.rgb, fogged), albedo.a);",
        "}"
      ]
    }
  ]
}
