---@meta
-- Generated from the class registry.

Behavior = {}
Engine = {}
Framework = {}
Game = {}
Game.Runtime = {}
OrvoSDK = {}
Reflect = {}
Tween = {}
UIKit = {}

---@class Reflect.Object
Reflect.Object = {}

---@class Reflect.RefCounted: Reflect.Object
Reflect.RefCounted = {}

---@class Engine.Vector2
---@field x number
---@field y number
---@field magnitude number
---@field sqrMagnitude number
---@field normalized Engine.Vector2
---@field zero Engine.Vector2
---@field one Engine.Vector2
---@field up Engine.Vector2
---@field down Engine.Vector2
---@field left Engine.Vector2
---@field right Engine.Vector2
---@field Distance fun(a: Engine.Vector2, b: Engine.Vector2): number
---@field Dot fun(a: Engine.Vector2, b: Engine.Vector2): number
---@field Normalize fun(v: Engine.Vector2): Engine.Vector2
---@field Lerp fun(a: Engine.Vector2, b: Engine.Vector2, t: number): Engine.Vector2
---@field Angle fun(from: Engine.Vector2, to: Engine.Vector2): number
---@field __add fun(a: Engine.Vector2, b: Engine.Vector2): Engine.Vector2
---@field __sub fun(a: Engine.Vector2, b: Engine.Vector2): Engine.Vector2
---@field __mul (fun(a: Engine.Vector2, s: number): Engine.Vector2)|(fun(s: number, a: Engine.Vector2): Engine.Vector2)
---@field __div fun(a: Engine.Vector2, s: number): Engine.Vector2
---@field __unm fun(a: Engine.Vector2): Engine.Vector2
---@field __eq fun(a: Engine.Vector2, b: Engine.Vector2): boolean
---@field __tostring fun(v: Engine.Vector2): string
---@overload fun(): Engine.Vector2
---@overload fun(x: number, y: number): Engine.Vector2
Engine.Vector2 = {}

---@class Engine.Vector3
---@field x number
---@field y number
---@field z number
---@field magnitude number
---@field sqrMagnitude number
---@field normalized Engine.Vector3
---@field zero Engine.Vector3
---@field one Engine.Vector3
---@field up Engine.Vector3
---@field down Engine.Vector3
---@field left Engine.Vector3
---@field right Engine.Vector3
---@field forward Engine.Vector3
---@field back Engine.Vector3
---@field Distance fun(a: Engine.Vector3, b: Engine.Vector3): number
---@field Dot fun(a: Engine.Vector3, b: Engine.Vector3): number
---@field Cross fun(a: Engine.Vector3, b: Engine.Vector3): Engine.Vector3
---@field Normalize fun(v: Engine.Vector3): Engine.Vector3
---@field Lerp fun(a: Engine.Vector3, b: Engine.Vector3, t: number): Engine.Vector3
---@field LerpUnclamped fun(a: Engine.Vector3, b: Engine.Vector3, t: number): Engine.Vector3
---@field MoveTowards fun(current: Engine.Vector3, target: Engine.Vector3, maxDistanceDelta: number): Engine.Vector3
---@field Angle fun(from: Engine.Vector3, to: Engine.Vector3): number
---@field Scale fun(a: Engine.Vector3, b: Engine.Vector3): Engine.Vector3
---@field Project fun(v: Engine.Vector3, onNormal: Engine.Vector3): Engine.Vector3
---@field ProjectOnPlane fun(v: Engine.Vector3, planeNormal: Engine.Vector3): Engine.Vector3
---@field Min fun(a: Engine.Vector3, b: Engine.Vector3): Engine.Vector3
---@field Max fun(a: Engine.Vector3, b: Engine.Vector3): Engine.Vector3
---@field ClampMagnitude fun(v: Engine.Vector3, maxLength: number): Engine.Vector3
---@field Magnitude fun(v: Engine.Vector3): number
---@field SqrMagnitude fun(v: Engine.Vector3): number
---@field __add fun(a: Engine.Vector3, b: Engine.Vector3): Engine.Vector3
---@field __sub fun(a: Engine.Vector3, b: Engine.Vector3): Engine.Vector3
---@field __mul (fun(a: Engine.Vector3, s: number): Engine.Vector3)|(fun(s: number, a: Engine.Vector3): Engine.Vector3)
---@field __div fun(a: Engine.Vector3, s: number): Engine.Vector3
---@field __unm fun(a: Engine.Vector3): Engine.Vector3
---@field __eq fun(a: Engine.Vector3, b: Engine.Vector3): boolean
---@field __tostring fun(v: Engine.Vector3): string
---@overload fun(): Engine.Vector3
---@overload fun(x: number, y: number): Engine.Vector3
---@overload fun(x: number, y: number, z: number): Engine.Vector3
Engine.Vector3 = {}

---@class Engine.Vector4
---@field x number
---@field y number
---@field z number
---@field w number
---@field magnitude number
---@field zero Engine.Vector4
---@field one Engine.Vector4
---@field Dot fun(a: Engine.Vector4, b: Engine.Vector4): number
---@field Lerp fun(a: Engine.Vector4, b: Engine.Vector4, t: number): Engine.Vector4
---@field __add fun(a: Engine.Vector4, b: Engine.Vector4): Engine.Vector4
---@field __sub fun(a: Engine.Vector4, b: Engine.Vector4): Engine.Vector4
---@field __mul (fun(a: Engine.Vector4, s: number): Engine.Vector4)|(fun(s: number, a: Engine.Vector4): Engine.Vector4)
---@field __div fun(a: Engine.Vector4, s: number): Engine.Vector4
---@field __unm fun(a: Engine.Vector4): Engine.Vector4
---@field __eq fun(a: Engine.Vector4, b: Engine.Vector4): boolean
---@field __tostring fun(v: Engine.Vector4): string
---@overload fun(): Engine.Vector4
---@overload fun(x: number, y: number, z: number, w: number): Engine.Vector4
Engine.Vector4 = {}

---@class Engine.Quaternion
---@field x number
---@field y number
---@field z number
---@field w number
---@field eulerAngles Engine.Vector3
---@field normalized Engine.Quaternion
---@field identity Engine.Quaternion
---@field Euler (fun(x: number, y: number, z: number): Engine.Quaternion)|(fun(degrees: Engine.Vector3): Engine.Quaternion)
---@field AngleAxis fun(degrees: number, axis: Engine.Vector3): Engine.Quaternion
---@field LookRotation fun(forward: Engine.Vector3, upwards?: Engine.Vector3): Engine.Quaternion # upwards = Engine.Vector3(0, 1, 0)
---@field FromToRotation fun(from: Engine.Vector3, to: Engine.Vector3): Engine.Quaternion
---@field Angle fun(a: Engine.Quaternion, b: Engine.Quaternion): number
---@field Dot fun(a: Engine.Quaternion, b: Engine.Quaternion): number
---@field Inverse fun(q: Engine.Quaternion): Engine.Quaternion
---@field Normalize fun(q: Engine.Quaternion): Engine.Quaternion
---@field Slerp fun(a: Engine.Quaternion, b: Engine.Quaternion, t: number): Engine.Quaternion
---@field Lerp fun(a: Engine.Quaternion, b: Engine.Quaternion, t: number): Engine.Quaternion
---@field RotateTowards fun(from: Engine.Quaternion, to: Engine.Quaternion, maxDegreesDelta: number): Engine.Quaternion
---@field __mul (fun(a: Engine.Quaternion, b: Engine.Quaternion): Engine.Quaternion)|(fun(a: Engine.Quaternion, v: Engine.Vector3): Engine.Vector3)
---@field __eq fun(a: Engine.Quaternion, b: Engine.Quaternion): boolean
---@field __tostring fun(q: Engine.Quaternion): string
---@overload fun(x: number, y: number, z: number, w: number): Engine.Quaternion
Engine.Quaternion = {}

---@class Engine.Matrix4x4
---@field identity Engine.Matrix4x4
---@field TRS fun(position: Engine.Vector3, rotation: Engine.Quaternion, scale: Engine.Vector3): Engine.Matrix4x4
---@field Inverse fun(m: Engine.Matrix4x4): Engine.Matrix4x4
---@field Transpose fun(m: Engine.Matrix4x4): Engine.Matrix4x4
---@field MultiplyPoint fun(m: Engine.Matrix4x4, point: Engine.Vector3): Engine.Vector3
---@field MultiplyVector fun(m: Engine.Matrix4x4, vector: Engine.Vector3): Engine.Vector3
---@field GetColumn fun(m: Engine.Matrix4x4, index: integer): Engine.Vector4
---@field GetRow fun(m: Engine.Matrix4x4, index: integer): Engine.Vector4
---@field __mul (fun(a: Engine.Matrix4x4, b: Engine.Matrix4x4): Engine.Matrix4x4)|(fun(a: Engine.Matrix4x4, v: Engine.Vector4): Engine.Vector4)
Engine.Matrix4x4 = {}

---@class Engine.Color
---@field r number
---@field g number
---@field b number
---@field a number
---@field red Engine.Color
---@field green Engine.Color
---@field blue Engine.Color
---@field white Engine.Color
---@field black Engine.Color
---@field yellow Engine.Color
---@field cyan Engine.Color
---@field magenta Engine.Color
---@field gray Engine.Color
---@field grey Engine.Color
---@field clear Engine.Color
---@field Lerp fun(a: Engine.Color, b: Engine.Color, t: number): Engine.Color
---@field __add fun(x: Engine.Color, y: Engine.Color): Engine.Color
---@field __sub fun(x: Engine.Color, y: Engine.Color): Engine.Color
---@field __mul (fun(x: Engine.Color, y: Engine.Color): Engine.Color)|(fun(x: Engine.Color, s: number): Engine.Color)|(fun(s: number, x: Engine.Color): Engine.Color)
---@field __div fun(x: Engine.Color, s: number): Engine.Color
---@field __eq fun(x: Engine.Color, y: Engine.Color): boolean
---@field __tostring fun(x: Engine.Color): string
---@overload fun(): Engine.Color
---@overload fun(r: number, g: number, b: number): Engine.Color
---@overload fun(r: number, g: number, b: number, a: number): Engine.Color
Engine.Color = {}

---@class Engine.Rect
---@field x number
---@field y number
---@field width number
---@field height number
---@field xMin number
---@field yMin number
---@field xMax number
---@field yMax number
---@field center Engine.Vector2
---@field size Engine.Vector2
---@field Contains fun(self: Engine.Rect, point: Engine.Vector2): boolean
---@field Overlaps fun(self: Engine.Rect, other: Engine.Rect): boolean
---@field __eq fun(a: Engine.Rect, b: Engine.Rect): boolean
---@field __tostring fun(r: Engine.Rect): string
---@overload fun(): Engine.Rect
---@overload fun(x: number, y: number, width: number, height: number): Engine.Rect
Engine.Rect = {}

---@class Engine.LayerMask
---@field value integer
---@field Contains fun(self: Engine.LayerMask, layer: integer): boolean
---@field NameToLayer fun(name: string): integer
---@field LayerToName fun(layer: integer): string
---@field GetMask fun(names: string[]): integer
---@overload fun(): Engine.LayerMask
---@overload fun(value: integer): Engine.LayerMask
Engine.LayerMask = {}

---@class Engine.Bounds
---@field center Engine.Vector3
---@field extents Engine.Vector3
---@field min Engine.Vector3
---@field max Engine.Vector3
---@field size Engine.Vector3
---@overload fun(): Engine.Bounds
Engine.Bounds = {}

---@class Engine.Ray
---@field origin Engine.Vector3
---@field direction Engine.Vector3
---@field GetPoint fun(self: Engine.Ray, distance: number): Engine.Vector3
---@overload fun(): Engine.Ray
Engine.Ray = {}

---@enum Engine.TouchPhase
Engine.TouchPhase = {
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  Canceled = 4,
}

---@enum Engine.KeyCode
Engine.KeyCode = {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Clear = 12,
  Return = 13,
  Pause = 19,
  Escape = 27,
  Space = 32,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Insert = 277,
  Home = 278,
  End = 279,
  PageUp = 280,
  PageDown = 281,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  Menu = 319,
  Alpha0 = 48,
  Keypad0 = 256,
  Alpha1 = 49,
  Keypad1 = 257,
  Alpha2 = 50,
  Keypad2 = 258,
  Alpha3 = 51,
  Keypad3 = 259,
  Alpha4 = 52,
  Keypad4 = 260,
  Alpha5 = 53,
  Keypad5 = 261,
  Alpha6 = 54,
  Keypad6 = 262,
  Alpha7 = 55,
  Keypad7 = 263,
  Alpha8 = 56,
  Keypad8 = 264,
  Alpha9 = 57,
  Keypad9 = 265,
  A = 97,
  B = 98,
  C = 99,
  D = 100,
  E = 101,
  F = 102,
  G = 103,
  H = 104,
  I = 105,
  J = 106,
  K = 107,
  L = 108,
  M = 109,
  N = 110,
  O = 111,
  P = 112,
  Q = 113,
  R = 114,
  S = 115,
  T = 116,
  U = 117,
  V = 118,
  W = 119,
  X = 120,
  Y = 121,
  Z = 122,
  F1 = 282,
  F2 = 283,
  F3 = 284,
  F4 = 285,
  F5 = 286,
  F6 = 287,
  F7 = 288,
  F8 = 289,
  F9 = 290,
  F10 = 291,
  F11 = 292,
  F12 = 293,
  Mouse0 = 323,
  Mouse1 = 324,
  Mouse2 = 325,
  Mouse3 = 326,
  Mouse4 = 327,
  Mouse5 = 328,
  Mouse6 = 329,
}

---@class Engine.Touch
---@field fingerId integer
---@field phase Engine.TouchPhase
---@field position Engine.Vector2
---@field deltaPosition Engine.Vector2
Engine.Touch = {}

---@enum Engine.LogType
Engine.LogType = {
  Error = 0,
  Assert = 1,
  Warning = 2,
  Log = 3,
  Exception = 4,
}

---@enum Engine.NetworkReachability
Engine.NetworkReachability = {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
}

---@enum Engine.HideFlags
Engine.HideFlags = {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,
  HideAndDontSave = 61,
}

---@enum Engine.LoadSceneMode
Engine.LoadSceneMode = {
  Single = 0,
  Additive = 1,
}

---@enum Engine.FogMode
Engine.FogMode = {
  Linear = 1,
  Exponential = 2,
  ExponentialSquared = 3,
}

---@enum Engine.FramePhase
Engine.FramePhase = {
  Time = 0,
  Input = 1,
  FixedUpdate = 2,
  Update = 3,
  LateUpdate = 4,
  Render = 5,
  EndOfFrame = 6,
  Destroy = 7,
}

---@enum Engine.TextureFormat
Engine.TextureFormat = {
  ARGB4444 = 2,
  RGB24 = 3,
  RGBA32 = 4,
}

---@enum Engine.RenderTextureFormat
Engine.RenderTextureFormat = {
  ARGB32 = 0,
  ARGB4444 = 5,
  Default = 7,
}

---@enum Engine.FilterMode
Engine.FilterMode = {
  Point = 0,
  Bilinear = 1,
  Trilinear = 2,
}

---@enum Engine.PrimitiveType
Engine.PrimitiveType = {
  Sphere = 0,
  Capsule = 1,
  Cylinder = 2,
  Cube = 3,
  Plane = 4,
  Quad = 5,
}

---@enum Engine.CameraClearFlags
Engine.CameraClearFlags = {
  SolidColor = 2,
  Depth = 3,
  Nothing = 4,
}

---@enum Engine.CameraEvent
Engine.CameraEvent = {
  BeforeImageEffects = 0,
  AfterImageEffects = 1,
}

---@enum Engine.TextureWrapMode
Engine.TextureWrapMode = {
  Repeat = 0,
  Clamp = 1,
  Mirror = 2,
}

---@enum Engine.TextAlignment
Engine.TextAlignment = {
  Left = 0,
  Center = 1,
  Right = 2,
}

---@class Engine.TextStyle
---@field fontSize integer
---@field color Engine.Color
---@field outlineWidth number
---@field outlineColor Engine.Color
---@field letterSpacing number
---@field lineSpacing number
---@field alignment Engine.TextAlignment
---@field wrapWidth number
---@overload fun(): Engine.TextStyle
---@overload fun(fontSize: integer, color: Engine.Color, outlineWidth: number, outlineColor: Engine.Color, letterSpacing: number, lineSpacing: number, alignment: Engine.TextAlignment, wrapWidth: number): Engine.TextStyle
Engine.TextStyle = {}

---@enum Engine.TextAnchor
Engine.TextAnchor = {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
}

---@class Engine.BoneWeight
---@field boneIndex0 integer
---@field boneIndex1 integer
---@field boneIndex2 integer
---@field boneIndex3 integer
---@field weight0 number
---@field weight1 number
---@field weight2 number
---@field weight3 number
---@overload fun(): Engine.BoneWeight
Engine.BoneWeight = {}

---@class Engine.RectOffset
---@field left integer
---@field right integer
---@field top integer
---@field bottom integer
---@field horizontal integer
---@field vertical integer
---@overload fun(): Engine.RectOffset
---@overload fun(left: integer, right: integer, top: integer, bottom: integer): Engine.RectOffset
Engine.RectOffset = {}

---@class Engine.GUIStyle
---@field fontSize integer
---@field textColor Engine.Color
---@field backgroundColor Engine.Color
---@field padding Engine.RectOffset
---@field alignment Engine.TextAnchor
---@field richText boolean
---@field CalcSize fun(self: Engine.GUIStyle, text: string): Engine.Vector2
---@overload fun(): Engine.GUIStyle
Engine.GUIStyle = {}

---@class Engine.GUISkin
---@field label Engine.GUIStyle
---@field button Engine.GUIStyle
---@field box Engine.GUIStyle
---@overload fun(): Engine.GUISkin
Engine.GUISkin = {}

---@enum Engine.GUILayoutOptionKind
Engine.GUILayoutOptionKind = {
  Width = 0,
  Height = 1,
}

---@class Engine.GUILayoutOption
---@field kind Engine.GUILayoutOptionKind
---@field value number
---@overload fun(): Engine.GUILayoutOption
---@overload fun(kind: Engine.GUILayoutOptionKind, value: number): Engine.GUILayoutOption
Engine.GUILayoutOption = {}

---@enum Engine.SendMessageOptions
Engine.SendMessageOptions = {
  RequireReceiver = 0,
  DontRequireReceiver = 1,
}

---@class Engine.Object: Reflect.Object
---@field name string
---@field hideFlags Engine.HideFlags
---@field GetInstanceID fun(self: Engine.Object): integer
---@field Destroy fun(object: Engine.Object)
---@field DestroyImmediate fun(object: Engine.Object)
---@field DontDestroyOnLoad fun(object: Engine.GameObject)
---@field IsNull fun(object: any): boolean
---@field Instantiate fun(original: Engine.ObjectTemplate, parent?: Engine.Transform): Engine.GameObject # parent = nil
Engine.Object = {}

---@class Engine.GameObject: Engine.Object
---@field transform Engine.Transform
---@field scene Engine.Scene
---@field activeSelf boolean
---@field activeInHierarchy boolean
---@field layer integer
---@field tag string
---@field SetActive fun(self: Engine.GameObject, value: boolean)
---@field CompareTag fun(self: Engine.GameObject, tag: string): boolean
---@field SendMessage fun(self: Engine.GameObject, methodName: string, parameter?: any, options?: Engine.SendMessageOptions): boolean # parameter = nil, options = Engine.SendMessageOptions.RequireReceiver
---@field GetComponent fun(self: Engine.GameObject, typeName: string): Engine.Component
---@field Find fun(name: string): Engine.GameObject
---@field AddComponent fun(self: Engine.GameObject, typeName: string): Engine.Component
---@field Release fun(self: Engine.GameObject, IsImmediate: boolean)
---@field ChangeLayer fun(self: Engine.GameObject, LayerName: string, isAll: boolean)
---@field FindName fun(self: Engine.GameObject, name: string): Engine.GameObject
---@field PlayAnimation fun(self: Engine.GameObject, aniname: string): boolean
---@field isPlayAnimation fun(self: Engine.GameObject, aniname: string): boolean
---@overload fun(name: string): Engine.GameObject
Engine.GameObject = {}

---@class Engine.Component: Engine.Object
---@field gameObject Engine.GameObject
---@field transform Engine.Transform
---@field tag string
---@field CompareTag fun(self: Engine.Component, tag: string): boolean
Engine.Component = {}

---@class Engine.Transform: Engine.Component
---@field parent Engine.Transform
---@field childCount integer
---@field localPosition Engine.Vector3
---@field localRotation Engine.Quaternion
---@field localScale Engine.Vector3
---@field localEulerAngles Engine.Vector3
---@field position Engine.Vector3
---@field rotation Engine.Quaternion
---@field eulerAngles Engine.Vector3
---@field lossyScale Engine.Vector3
---@field forward Engine.Vector3
---@field right Engine.Vector3
---@field up Engine.Vector3
---@field root Engine.Transform
---@field SetParent fun(self: Engine.Transform, parent: Engine.Transform, worldPositionStays?: boolean) # worldPositionStays = true
---@field GetChild fun(self: Engine.Transform, index: integer): Engine.Transform
---@field Find fun(self: Engine.Transform, path: string): Engine.Transform
---@field IsChildOf fun(self: Engine.Transform, ancestor: Engine.Transform): boolean
---@field GetSiblingIndex fun(self: Engine.Transform): integer
---@field SetSiblingIndex fun(self: Engine.Transform, index: integer)
---@field SetAsFirstSibling fun(self: Engine.Transform)
---@field SetAsLastSibling fun(self: Engine.Transform)
---@field TransformPoint fun(self: Engine.Transform, point: Engine.Vector3): Engine.Vector3
---@field InverseTransformPoint fun(self: Engine.Transform, point: Engine.Vector3): Engine.Vector3
---@field TransformDirection fun(self: Engine.Transform, direction: Engine.Vector3): Engine.Vector3
---@field InverseTransformDirection fun(self: Engine.Transform, direction: Engine.Vector3): Engine.Vector3
---@field TransformVector fun(self: Engine.Transform, vector: Engine.Vector3): Engine.Vector3
---@field InverseTransformVector fun(self: Engine.Transform, vector: Engine.Vector3): Engine.Vector3
---@field LookAt fun(self: Engine.Transform, worldPosition: Engine.Vector3, worldUp?: Engine.Vector3) # worldUp = Engine.Vector3(0, 1, 0)
---@field Translate fun(self: Engine.Transform, translation: Engine.Vector3, relativeToSelf?: boolean) # relativeToSelf = true
---@field Rotate (fun(self: Engine.Transform, eulers: Engine.Vector3, relativeToSelf?: boolean))|(fun(self: Engine.Transform, xAngle: number, yAngle: number, zAngle: number)) # relativeToSelf = true
---@field SetPositionAndRotation fun(self: Engine.Transform, position: Engine.Vector3, rotation: Engine.Quaternion)
Engine.Transform = {}

---@class Engine.Behaviour: Engine.Component
---@field enabled boolean
---@field isActiveAndEnabled boolean
Engine.Behaviour = {}

---@class Engine.MonoBehaviour: Engine.Behaviour
---@field StopAllCoroutines fun(self: Engine.MonoBehaviour)
---@field StopCoroutine fun(self: Engine.MonoBehaviour, routine: Engine.Coroutine)
Engine.MonoBehaviour = {}

---@class Engine.ObjectTemplate: Engine.Object
---@field sourceName string
Engine.ObjectTemplate = {}

---@class Engine.SceneAsset: Engine.Object
---@field sourceName string
Engine.SceneAsset = {}

---@class Engine.TextAsset: Engine.Object
---@field bytes string
---@field text string
Engine.TextAsset = {}

---@class Engine.Texture: Engine.Object
---@field width integer
---@field height integer
---@field filterMode Engine.FilterMode
---@field wrapMode Engine.TextureWrapMode
Engine.Texture = {}

---@class Engine.Texture2D: Engine.Texture
---@field format Engine.TextureFormat
---@field mipChain boolean
---@field whiteTexture Engine.Texture2D
---@field blackTexture Engine.Texture2D
---@field GetPixel fun(self: Engine.Texture2D, x: integer, y: integer): Engine.Color
---@field SetPixel fun(self: Engine.Texture2D, x: integer, y: integer, color: Engine.Color)
---@field GetPixels fun(self: Engine.Texture2D): Engine.Color[]
---@field SetPixels fun(self: Engine.Texture2D, colors: Engine.Color[])
---@field Apply fun(self: Engine.Texture2D, updateMipmaps?: boolean) # updateMipmaps = true
---@field ReadPixels fun(self: Engine.Texture2D, source: Engine.Rect, destX: integer, destY: integer)
---@field LoadImage fun(self: Engine.Texture2D, data: string): boolean
---@field EncodeToPNG fun(self: Engine.Texture2D): string
Engine.Texture2D = {}

---@class Engine.RenderTexture: Engine.Texture
---@field depth integer
---@field format Engine.RenderTextureFormat
---@field antiAliasing integer
---@field active Engine.RenderTexture
---@field Create fun(self: Engine.RenderTexture): boolean
---@field Release fun(self: Engine.RenderTexture)
---@field IsCreated fun(self: Engine.RenderTexture): boolean
---@field GetTemporary fun(width: integer, height: integer, depth?: integer, format?: Engine.RenderTextureFormat, antiAliasing?: integer): Engine.RenderTexture # depth = 0, format = Engine.RenderTextureFormat.Default, antiAliasing = 1
---@field ReleaseTemporary fun(temp: Engine.RenderTexture)
Engine.RenderTexture = {}

---@class Engine.Shader: Engine.Object
---@field globalMaximumLOD integer
---@field maximumLOD integer
---@field isSupported boolean
---@field renderQueue integer
---@field passCount integer
---@field Find fun(name: string): Engine.Shader
---@field PropertyToID fun(name: string): integer
---@field SetGlobalFloat fun(name: string, value: number)
---@field SetGlobalInt fun(name: string, value: integer)
---@field SetGlobalColor fun(name: string, value: Engine.Color)
---@field SetGlobalVector fun(name: string, value: Engine.Vector4)
---@field SetGlobalMatrix fun(name: string, value: Engine.Matrix4x4)
---@field SetGlobalTexture fun(name: string, value: Engine.Texture)
---@field GetGlobalFloat fun(name: string): number
---@field GetGlobalColor fun(name: string): Engine.Color
---@field GetGlobalTexture fun(name: string): Engine.Texture
Engine.Shader = {}

---@class Engine.Material: Engine.Object
---@field shader Engine.Shader
---@field renderQueue integer
---@field passCount integer
---@field mainTexture Engine.Texture
---@field color Engine.Color
---@field shaderKeywords string[]
---@field HasProperty fun(self: Engine.Material, name: string): boolean
---@field SetFloat fun(self: Engine.Material, name: string, value: number)
---@field GetFloat fun(self: Engine.Material, name: string): number
---@field SetInt fun(self: Engine.Material, name: string, value: integer)
---@field GetInt fun(self: Engine.Material, name: string): integer
---@field SetColor fun(self: Engine.Material, name: string, value: Engine.Color)
---@field GetColor fun(self: Engine.Material, name: string): Engine.Color
---@field SetVector fun(self: Engine.Material, name: string, value: Engine.Vector4)
---@field GetVector fun(self: Engine.Material, name: string): Engine.Vector4
---@field SetMatrix fun(self: Engine.Material, name: string, value: Engine.Matrix4x4)
---@field GetMatrix fun(self: Engine.Material, name: string): Engine.Matrix4x4
---@field SetTexture fun(self: Engine.Material, name: string, value: Engine.Texture)
---@field GetTexture fun(self: Engine.Material, name: string): Engine.Texture
---@field EnableKeyword fun(self: Engine.Material, keyword: string)
---@field DisableKeyword fun(self: Engine.Material, keyword: string)
---@field IsKeywordEnabled fun(self: Engine.Material, keyword: string): boolean
---@overload fun(shader: Engine.Shader): Engine.Material
Engine.Material = {}

---@class Engine.ShaderVariantCollection: Engine.Object
---@field shaderCount integer
---@field variantCount integer
---@field isWarmedUp boolean
---@field Add fun(self: Engine.ShaderVariantCollection, shader: Engine.Shader, keywords: string[]): boolean
---@field Contains fun(self: Engine.ShaderVariantCollection, shader: Engine.Shader, keywords: string[]): boolean
---@field Clear fun(self: Engine.ShaderVariantCollection)
---@field WarmUp fun(self: Engine.ShaderVariantCollection)
Engine.ShaderVariantCollection = {}

---@class Engine.Mesh: Engine.Object
---@field vertices Engine.Vector3[]
---@field normals Engine.Vector3[]
---@field uv Engine.Vector2[]
---@field colors Engine.Color[]
---@field triangles integer[]
---@field boneWeights Engine.BoneWeight[]
---@field bindposes Engine.Matrix4x4[]
---@field vertexCount integer
---@field Primitive fun(type: Engine.PrimitiveType): Engine.Mesh
Engine.Mesh = {}

---@class Engine.MeshFilter: Engine.Component
---@field sharedMesh Engine.Mesh
---@field mesh Engine.Mesh
---@field primitive Engine.PrimitiveType
Engine.MeshFilter = {}

---@class Engine.Renderer: Engine.Behaviour
---@field sharedMaterial Engine.Material
---@field material Engine.Material
---@field bounds Engine.Bounds
---@field isVisible boolean
Engine.Renderer = {}

---@class Engine.MeshRenderer: Engine.Renderer
Engine.MeshRenderer = {}

---@class Engine.SkinnedMeshRenderer: Engine.Renderer
---@field sharedMesh Engine.Mesh
---@field bones Engine.Transform[]
---@field rootBone Engine.Transform
Engine.SkinnedMeshRenderer = {}

---@class Engine.SpriteRenderer: Engine.Renderer
---@field sprite Engine.Texture2D
---@field color Engine.Color
---@field pixelsPerUnit number
Engine.SpriteRenderer = {}

---@class Engine.Light: Engine.Behaviour
---@field color Engine.Color
---@field intensity number
Engine.Light = {}

---@class Engine.Camera: Engine.Behaviour
---@field fieldOfView number
---@field orthographic boolean
---@field orthographicSize number
---@field nearClipPlane number
---@field farClipPlane number
---@field clearFlags Engine.CameraClearFlags
---@field backgroundColor Engine.Color
---@field cullingMask integer
---@field depth number
---@field rect Engine.Rect
---@field allowMSAA boolean
---@field targetTexture Engine.RenderTexture
---@field pixelRect Engine.Rect
---@field pixelWidth integer
---@field pixelHeight integer
---@field aspect number
---@field worldToCameraMatrix Engine.Matrix4x4
---@field projectionMatrix Engine.Matrix4x4
---@field commandBufferCount integer
---@field main Engine.Camera
---@field current Engine.Camera
---@field allCameras Engine.Camera[]
---@field allCamerasCount integer
---@field ResetWorldToCameraMatrix fun(self: Engine.Camera)
---@field ResetProjectionMatrix fun(self: Engine.Camera)
---@field WorldToViewportPoint fun(self: Engine.Camera, position: Engine.Vector3): Engine.Vector3
---@field WorldToScreenPoint fun(self: Engine.Camera, position: Engine.Vector3): Engine.Vector3
---@field ViewportToWorldPoint fun(self: Engine.Camera, position: Engine.Vector3): Engine.Vector3
---@field ScreenToWorldPoint fun(self: Engine.Camera, position: Engine.Vector3): Engine.Vector3
---@field ScreenToViewportPoint fun(self: Engine.Camera, position: Engine.Vector3): Engine.Vector3
---@field ViewportToScreenPoint fun(self: Engine.Camera, position: Engine.Vector3): Engine.Vector3
---@field ViewportPointToRay fun(self: Engine.Camera, position: Engine.Vector3): Engine.Ray
---@field ScreenPointToRay fun(self: Engine.Camera, position: Engine.Vector3): Engine.Ray
---@field AddCommandBuffer fun(self: Engine.Camera, evt: Engine.CameraEvent, buffer: Engine.CommandBuffer)
---@field RemoveCommandBuffer fun(self: Engine.Camera, evt: Engine.CameraEvent, buffer: Engine.CommandBuffer)
---@field RemoveAllCommandBuffers fun(self: Engine.Camera)
---@field Render fun(self: Engine.Camera)
Engine.Camera = {}

---@class Engine.ImageEffect: Engine.MonoBehaviour
---@field OnRenderImage fun(self: Engine.ImageEffect, source: Engine.RenderTexture, destination: Engine.RenderTexture)
Engine.ImageEffect = {}

---@class Engine.Font: Engine.Object
---@field fontSize integer
---@field defaultPath string
---@field defaultFont Engine.Font
---@field Measure fun(self: Engine.Font, text: string, style?: Engine.TextStyle): Engine.Vector2 # style = Engine.TextStyle(0, Engine.Color(1, 1, 1, 1), 0, Engine.Color(0, 0, 0, 1), 0, 1, 0, 0)
Engine.Font = {}

---@class Engine.DynamicFont: Engine.Font
---@field path string
---@field pageCount integer
Engine.DynamicFont = {}

---@class Engine.BitmapFont: Engine.Font
---@field atlas Engine.Texture2D
---@field atlasName string
Engine.BitmapFont = {}

---@class Engine.TextMesh: Engine.Renderer
---@field text string
---@field font Engine.Font
---@field fontSize integer
---@field color Engine.Color
---@field anchor Engine.TextAnchor
---@field alignment Engine.TextAlignment
---@field characterSize number
---@field outlineWidth number
---@field outlineColor Engine.Color
Engine.TextMesh = {}

---@enum Engine.AnimatorUpdateMode
Engine.AnimatorUpdateMode = {
  Normal = 0,
  UnscaledTime = 2,
}

---@class Engine.AnimatorStateInfo
---@field shortNameHash integer
---@field fullPathHash integer
---@field nameHash integer
---@field normalizedTime number
---@field length number
---@field speed number
---@field loop boolean
---@field IsName fun(self: Engine.AnimatorStateInfo, name: string): boolean
---@overload fun(): Engine.AnimatorStateInfo
Engine.AnimatorStateInfo = {}

---@class Engine.AnimationEvent: Reflect.RefCounted
---@field time number
---@field functionName string
---@field stringParameter string
---@field floatParameter number
---@field intParameter integer
---@overload fun(): Engine.AnimationEvent
Engine.AnimationEvent = {}

---@class Engine.AnimationClip: Engine.Object
---@field length number
---@field isLooping boolean
---@field frameRate number
---@field events Engine.AnimationEvent[]
---@field AddEvent fun(self: Engine.AnimationClip, evt: Engine.AnimationEvent)
Engine.AnimationClip = {}

---@class Engine.AnimatorClipInfo: Reflect.RefCounted
---@field clip Engine.AnimationClip
---@field weight number
Engine.AnimatorClipInfo = {}

---@class Engine.RuntimeAnimatorController: Engine.Object
---@field animationClips Engine.AnimationClip[]
Engine.RuntimeAnimatorController = {}

---@class Engine.Animator: Engine.Behaviour
---@field runtimeAnimatorController Engine.RuntimeAnimatorController
---@field controller string
---@field speed number
---@field updateMode Engine.AnimatorUpdateMode
---@field layerCount integer
---@field GetLayerName fun(self: Engine.Animator, layerIndex: integer): string
---@field Play (fun(self: Engine.Animator, stateName: string, layer?: integer, normalizedTime?: number))|(fun(self: Engine.Animator, stateNameHash: integer, layer?: integer, normalizedTime?: number)) # layer = -1, normalizedTime = -inf, layer = -1, normalizedTime = -inf
---@field CrossFade fun(self: Engine.Animator, stateName: string, normalizedTransitionDuration: number, layer?: integer, normalizedTimeOffset?: number) # layer = -1, normalizedTimeOffset = -inf
---@field CrossFadeInFixedTime fun(self: Engine.Animator, stateName: string, fixedTransitionDuration: number, layer?: integer, fixedTimeOffset?: number) # layer = -1, fixedTimeOffset = -inf
---@field Update fun(self: Engine.Animator, deltaTime: number)
---@field Rebind fun(self: Engine.Animator)
---@field GetCurrentAnimatorStateInfo fun(self: Engine.Animator, layerIndex: integer): Engine.AnimatorStateInfo
---@field GetNextAnimatorStateInfo fun(self: Engine.Animator, layerIndex: integer): Engine.AnimatorStateInfo
---@field IsInTransition fun(self: Engine.Animator, layerIndex: integer): boolean
---@field GetCurrentAnimatorClipInfo fun(self: Engine.Animator, layerIndex: integer): Engine.AnimatorClipInfo[]
---@field HasState fun(self: Engine.Animator, layerIndex: integer, stateID: integer): boolean
---@field SetFloat fun(self: Engine.Animator, name: string, value: number)
---@field GetFloat fun(self: Engine.Animator, name: string): number
---@field SetInteger fun(self: Engine.Animator, name: string, value: integer)
---@field GetInteger fun(self: Engine.Animator, name: string): integer
---@field SetBool fun(self: Engine.Animator, name: string, value: boolean)
---@field GetBool fun(self: Engine.Animator, name: string): boolean
---@field SetTrigger fun(self: Engine.Animator, name: string)
---@field ResetTrigger fun(self: Engine.Animator, name: string)
---@field StringToHash fun(name: string): integer
Engine.Animator = {}

---@enum Engine.ParticleSystemShapeType
Engine.ParticleSystemShapeType = {
  Sphere = 0,
  Cone = 4,
  Box = 5,
}

---@enum Engine.ParticleSystemStopAction
Engine.ParticleSystemStopAction = {
  None = 0,
  Disable = 1,
  Destroy = 2,
  Callback = 3,
}

---@enum Engine.ParticleSystemStopBehavior
Engine.ParticleSystemStopBehavior = {
  StopEmittingAndClear = 0,
  StopEmitting = 1,
}

---@class Engine.MainModule: Reflect.RefCounted
---@field duration number
---@field loop boolean
---@field startDelay number
---@field startLifetime number
---@field startSpeed number
---@field startSize number
---@field startColor Engine.Color
---@field gravityModifier number
---@field simulationSpeed number
---@field playOnAwake boolean
---@field useUnscaledTime boolean
---@field maxParticles integer
---@field stopAction Engine.ParticleSystemStopAction
---@overload fun(): Engine.MainModule
Engine.MainModule = {}

---@class Engine.ParticleBurst: Reflect.RefCounted
---@field time number
---@field count integer
---@field cycleCount integer
---@field repeatInterval number
---@overload fun(): Engine.ParticleBurst
Engine.ParticleBurst = {}

---@class Engine.EmissionModule: Reflect.RefCounted
---@field enabled boolean
---@field rateOverTime number
---@field bursts Engine.ParticleBurst[]
---@overload fun(): Engine.EmissionModule
Engine.EmissionModule = {}

---@class Engine.ShapeModule: Reflect.RefCounted
---@field enabled boolean
---@field shapeType Engine.ParticleSystemShapeType
---@field angle number
---@field radius number
---@field scale Engine.Vector3
---@overload fun(): Engine.ShapeModule
Engine.ShapeModule = {}

---@class Engine.ColorOverLifetimeModule: Reflect.RefCounted
---@field enabled boolean
---@field startColor Engine.Color
---@field endColor Engine.Color
---@overload fun(): Engine.ColorOverLifetimeModule
Engine.ColorOverLifetimeModule = {}

---@class Engine.SizeOverLifetimeModule: Reflect.RefCounted
---@field enabled boolean
---@field startSize number
---@field endSize number
---@overload fun(): Engine.SizeOverLifetimeModule
Engine.SizeOverLifetimeModule = {}

---@class Engine.ParticleSystem: Engine.Component
---@field main Engine.MainModule
---@field emission Engine.EmissionModule
---@field shape Engine.ShapeModule
---@field colorOverLifetime Engine.ColorOverLifetimeModule
---@field sizeOverLifetime Engine.SizeOverLifetimeModule
---@field randomSeed integer
---@field useAutoRandomSeed boolean
---@field isPlaying boolean
---@field isPaused boolean
---@field isStopped boolean
---@field isEmitting boolean
---@field particleCount integer
---@field time number
---@field Play fun(self: Engine.ParticleSystem, withChildren?: boolean) # withChildren = true
---@field Stop fun(self: Engine.ParticleSystem, withChildren?: boolean, stopBehavior?: Engine.ParticleSystemStopBehavior) # withChildren = true, stopBehavior = Engine.ParticleSystemStopBehavior.StopEmitting
---@field Pause fun(self: Engine.ParticleSystem, withChildren?: boolean) # withChildren = true
---@field Clear fun(self: Engine.ParticleSystem, withChildren?: boolean) # withChildren = true
---@field Simulate fun(self: Engine.ParticleSystem, t: number, withChildren?: boolean, restart?: boolean, fixedTimeStep?: boolean) # withChildren = true, restart = true, fixedTimeStep = true
---@field Emit fun(self: Engine.ParticleSystem, count: integer)
Engine.ParticleSystem = {}

---@class Engine.ParticleSystemRenderer: Engine.Renderer
Engine.ParticleSystemRenderer = {}

---@enum Engine.DirectorWrapMode
Engine.DirectorWrapMode = {
  Hold = 0,
  Loop = 1,
  None = 2,
}

---@enum Engine.DirectorUpdateMode
Engine.DirectorUpdateMode = {
  GameTime = 1,
  UnscaledGameTime = 2,
  Manual = 3,
}

---@enum Engine.PlayState
Engine.PlayState = {
  Paused = 0,
  Playing = 1,
}

---@class Engine.PlayableAsset: Engine.Object
Engine.PlayableAsset = {}

---@class Engine.TimelineClip: Engine.Object
---@field start number
---@field duration number
---@field end number
---@field displayName string
---@field asset Engine.PlayableAsset
Engine.TimelineClip = {}

---@class Engine.TrackAsset: Engine.Object
---@field GetClips fun(self: Engine.TrackAsset): Engine.TimelineClip[]
Engine.TrackAsset = {}

---@class Engine.PlayableBinding: Reflect.RefCounted
---@field streamName string
---@field sourceObject Engine.Object
Engine.PlayableBinding = {}

---@class Engine.TimelineAsset: Engine.PlayableAsset
---@field duration number
---@field outputs Engine.PlayableBinding[]
---@field GetOutputTracks fun(self: Engine.TimelineAsset): Engine.TrackAsset[]
Engine.TimelineAsset = {}

---@class Engine.PlayableDirector: Engine.Behaviour
---@field playableAsset Engine.TimelineAsset
---@field timeline string
---@field playOnAwake boolean
---@field extrapolationMode Engine.DirectorWrapMode
---@field timeUpdateMode Engine.DirectorUpdateMode
---@field time number
---@field duration number
---@field state Engine.PlayState
---@field Play fun(self: Engine.PlayableDirector)
---@field Pause fun(self: Engine.PlayableDirector)
---@field Resume fun(self: Engine.PlayableDirector)
---@field Stop fun(self: Engine.PlayableDirector)
---@field Evaluate fun(self: Engine.PlayableDirector)
---@field SetGenericBinding fun(self: Engine.PlayableDirector, key: Engine.Object, value: Engine.Object)
---@field GetGenericBinding fun(self: Engine.PlayableDirector, key: Engine.Object): Engine.Object
---@field SetBindValue fun(self: Engine.PlayableDirector, key: string, value: Engine.Object)
Engine.PlayableDirector = {}

---@enum Engine.QueryTriggerInteraction
Engine.QueryTriggerInteraction = {
  UseGlobal = 0,
  Ignore = 1,
  Collide = 2,
}

---@class Engine.RaycastHit
---@field point Engine.Vector3
---@field normal Engine.Vector3
---@field distance number
---@field collider Engine.Collider
---@field transform Engine.Transform
Engine.RaycastHit = {}

---@class Engine.Collision
---@field point Engine.Vector3
---@field normal Engine.Vector3
---@field collider Engine.Collider
---@field gameObject Engine.GameObject
---@field transform Engine.Transform
Engine.Collision = {}

---@class Engine.Collider: Engine.Behaviour
---@field isTrigger boolean
---@field attachedRigidbody Engine.Rigidbody
Engine.Collider = {}

---@class Engine.BoxCollider: Engine.Collider
---@field center Engine.Vector3
---@field size Engine.Vector3
Engine.BoxCollider = {}

---@class Engine.SphereCollider: Engine.Collider
---@field center Engine.Vector3
---@field radius number
Engine.SphereCollider = {}

---@class Engine.CapsuleCollider: Engine.Collider
---@field center Engine.Vector3
---@field radius number
---@field height number
---@field direction integer
Engine.CapsuleCollider = {}

---@class Engine.MeshCollider: Engine.Collider
---@field sharedMesh Engine.Mesh
Engine.MeshCollider = {}

---@class Engine.Rigidbody: Engine.Component
Engine.Rigidbody = {}

---@class Engine.Physics
---@field queriesHitTriggers boolean
---@field DefaultRaycastLayers integer
---@field AllLayers integer
---@field IgnoreRaycastLayer integer
---@field Raycast (fun(ray: Engine.Ray, maxDistance?: number, layerMask?: integer, queryTriggerInteraction?: Engine.QueryTriggerInteraction): Engine.RaycastHit)|(fun(origin: Engine.Vector3, direction: Engine.Vector3, maxDistance?: number, layerMask?: integer, queryTriggerInteraction?: Engine.QueryTriggerInteraction): Engine.RaycastHit) # maxDistance = inf, layerMask = -5, queryTriggerInteraction = Engine.QueryTriggerInteraction.UseGlobal, maxDistance = inf, layerMask = -5, queryTriggerInteraction = Engine.QueryTriggerInteraction.UseGlobal
---@field RaycastAll fun(ray: Engine.Ray, maxDistance?: number, layerMask?: integer, queryTriggerInteraction?: Engine.QueryTriggerInteraction): Engine.RaycastHit[] # maxDistance = inf, layerMask = -5, queryTriggerInteraction = Engine.QueryTriggerInteraction.UseGlobal
---@field Linecast fun(start: Engine.Vector3, end: Engine.Vector3, layerMask?: integer, queryTriggerInteraction?: Engine.QueryTriggerInteraction): Engine.RaycastHit # layerMask = -5, queryTriggerInteraction = Engine.QueryTriggerInteraction.UseGlobal
---@field SphereCast fun(ray: Engine.Ray, radius: number, maxDistance?: number, layerMask?: integer, queryTriggerInteraction?: Engine.QueryTriggerInteraction): Engine.RaycastHit # maxDistance = inf, layerMask = -5, queryTriggerInteraction = Engine.QueryTriggerInteraction.UseGlobal
---@field SphereCastAll fun(ray: Engine.Ray, radius: number, maxDistance?: number, layerMask?: integer, queryTriggerInteraction?: Engine.QueryTriggerInteraction): Engine.RaycastHit[] # maxDistance = inf, layerMask = -5, queryTriggerInteraction = Engine.QueryTriggerInteraction.UseGlobal
---@field OverlapSphere fun(position: Engine.Vector3, radius: number, layerMask?: integer, queryTriggerInteraction?: Engine.QueryTriggerInteraction): Engine.Collider[] # layerMask = -1, queryTriggerInteraction = Engine.QueryTriggerInteraction.UseGlobal
---@field OverlapBox fun(center: Engine.Vector3, halfExtents: Engine.Vector3, orientation?: Engine.Quaternion, layerMask?: integer, queryTriggerInteraction?: Engine.QueryTriggerInteraction): Engine.Collider[] # orientation = Engine.Quaternion(0, 0, 0, 1), layerMask = -1, queryTriggerInteraction = Engine.QueryTriggerInteraction.UseGlobal
---@field IgnoreLayerCollision fun(layer1: integer, layer2: integer, ignore?: boolean) # ignore = true
---@field GetIgnoreLayerCollision fun(layer1: integer, layer2: integer): boolean
---@field SyncTransforms fun()
Engine.Physics = {}

---@enum Engine.NavMeshPathStatus
Engine.NavMeshPathStatus = {
  PathComplete = 0,
  PathPartial = 1,
  PathInvalid = 2,
}

---@class Engine.NavMeshHit
---@field position Engine.Vector3
---@field distance number
---@field hit boolean
Engine.NavMeshHit = {}

---@class Engine.NavMeshAgent: Engine.Behaviour
---@field speed number
---@field acceleration number
---@field radius number
---@field height number
---@field angularSpeed number
---@field stoppingDistance number
---@field updatePosition boolean
---@field updateRotation boolean
---@field destination Engine.Vector3
---@field isStopped boolean
---@field hasPath boolean
---@field pathPending boolean
---@field pathStatus Engine.NavMeshPathStatus
---@field remainingDistance number
---@field velocity Engine.Vector3
---@field isOnNavMesh boolean
---@field SetDestination fun(self: Engine.NavMeshAgent, target: Engine.Vector3): boolean
---@field ResetPath fun(self: Engine.NavMeshAgent)
---@field Warp fun(self: Engine.NavMeshAgent, newPosition: Engine.Vector3): boolean
Engine.NavMeshAgent = {}

---@class Engine.NavMeshSource: Engine.Component
---@field walkable boolean
Engine.NavMeshSource = {}

---@class Engine.NavMeshSurface: Engine.MonoBehaviour
---@field agentRadius number
---@field agentHeight number
---@field agentClimb number
---@field agentSlope number
---@field cellSize number
---@field cellHeight number
---@field navMeshData string
---@field BuildNavMesh fun(self: Engine.NavMeshSurface): boolean
Engine.NavMeshSurface = {}

---@class Engine.NavMesh
---@field hasNavMesh boolean
---@field AllAreas integer
---@field SamplePosition fun(sourcePosition: Engine.Vector3, maxDistance: number, areaMask?: integer): Engine.NavMeshHit # areaMask = -1
Engine.NavMesh = {}

---@enum Engine.AudioRolloffMode
Engine.AudioRolloffMode = {
  Logarithmic = 0,
  Linear = 1,
}

---@class Engine.AudioClip: Engine.Object
---@field length number
---@field channels integer
---@field frequency integer
---@field samples integer
---@field Create fun(name: string, lengthSamples: integer, channels: integer, frequency: integer): Engine.AudioClip
---@field SetData fun(self: Engine.AudioClip, data: number[], offsetSamples: integer): boolean
Engine.AudioClip = {}

---@class Engine.AudioSource: Engine.Behaviour
---@field clip Engine.AudioClip
---@field volume number
---@field pitch number
---@field loop boolean
---@field mute boolean
---@field playOnAwake boolean
---@field spatialBlend number
---@field minDistance number
---@field maxDistance number
---@field rolloffMode Engine.AudioRolloffMode
---@field isPlaying boolean
---@field time number
---@field Play fun(self: Engine.AudioSource)
---@field Pause fun(self: Engine.AudioSource)
---@field UnPause fun(self: Engine.AudioSource)
---@field Stop fun(self: Engine.AudioSource)
---@field PlayOneShot fun(self: Engine.AudioSource, clip: Engine.AudioClip, volumeScale?: number) # volumeScale = 1
Engine.AudioSource = {}

---@class Engine.AudioListener: Engine.Behaviour
---@field volume number
---@field pause boolean
---@field GetOutputData fun(count: integer, channel: integer): number[]
Engine.AudioListener = {}

---@class Engine.AudioSettings
---@field outputSampleRate integer
---@field dspTime number
Engine.AudioSettings = {}

---@enum Engine.VideoRenderMode
Engine.VideoRenderMode = {
  RenderTexture = 0,
  APIOnly = 1,
}

---@enum Engine.VideoAudioOutputMode
Engine.VideoAudioOutputMode = {
  None = 0,
  AudioSource = 1,
}

---@class Engine.VideoPlayer: Engine.Behaviour
---@field url string
---@field isLooping boolean
---@field playbackSpeed number
---@field renderMode Engine.VideoRenderMode
---@field targetTexture Engine.RenderTexture
---@field texture Engine.Texture
---@field audioOutputMode Engine.VideoAudioOutputMode
---@field controlledAudioTrackCount integer
---@field isPrepared boolean
---@field isPlaying boolean
---@field isPaused boolean
---@field time number
---@field frame integer
---@field length number
---@field frameRate number
---@field frameCount integer
---@field width integer
---@field height integer
---@field prepareCompleted fun(p1: Engine.VideoPlayer)
---@field loopPointReached fun(p1: Engine.VideoPlayer)
---@field errorReceived fun(p1: Engine.VideoPlayer, p2: string)
---@field SetTargetAudioSource fun(self: Engine.VideoPlayer, trackIndex: integer, source: Engine.AudioSource)
---@field GetTargetAudioSource fun(self: Engine.VideoPlayer, trackIndex: integer): Engine.AudioSource
---@field EnableAudioTrack fun(self: Engine.VideoPlayer, trackIndex: integer, enabled: boolean)
---@field IsAudioTrackEnabled fun(self: Engine.VideoPlayer, trackIndex: integer): boolean
---@field Prepare fun(self: Engine.VideoPlayer)
---@field Play fun(self: Engine.VideoPlayer)
---@field Pause fun(self: Engine.VideoPlayer)
---@field Stop fun(self: Engine.VideoPlayer)
Engine.VideoPlayer = {}

---@class Engine.YieldInstruction: Reflect.RefCounted
Engine.YieldInstruction = {}

---@class Engine.WaitForEndOfFrame: Engine.YieldInstruction
---@overload fun(): Engine.WaitForEndOfFrame
Engine.WaitForEndOfFrame = {}

---@class Engine.WaitForFixedUpdate: Engine.YieldInstruction
---@overload fun(): Engine.WaitForFixedUpdate
Engine.WaitForFixedUpdate = {}

---@class Engine.WaitForSeconds: Engine.YieldInstruction
---@overload fun(seconds: number): Engine.WaitForSeconds
Engine.WaitForSeconds = {}

---@class Engine.WaitForSecondsRealtime: Engine.YieldInstruction
---@overload fun(seconds: number): Engine.WaitForSecondsRealtime
Engine.WaitForSecondsRealtime = {}

---@class Engine.Coroutine: Engine.YieldInstruction
---@field isDone boolean
---@field Stop fun(self: Engine.Coroutine)
---@field Start fun(routine: fun()): Engine.Coroutine
Engine.Coroutine = {}

---@class Engine.AsyncOperation: Engine.YieldInstruction
---@field isDone boolean
---@field progress number
Engine.AsyncOperation = {}

---@class Engine.SceneSettings: Reflect.RefCounted
---@field fog boolean
---@field fogColor Engine.Color
---@field fogMode Engine.FogMode
---@field fogDensity number
---@field fogStartDistance number
---@field fogEndDistance number
---@field ambientLight Engine.Color
Engine.SceneSettings = {}

---@class Engine.JavaObject: Reflect.RefCounted
---@field className string
Engine.JavaObject = {}

---@class Engine.Scene: Reflect.Object
---@field name string
---@field path string
---@field isLoaded boolean
---@field rootCount integer
---@field GetRootGameObjects fun(self: Engine.Scene): Engine.GameObject[]
Engine.Scene = {}

---@class Engine.Time
---@field deltaTime number
---@field time number
---@field unscaledDeltaTime number
---@field unscaledTime number
---@field smoothDeltaTime number
---@field timeScale number
---@field frameCount integer
---@field realtimeSinceStartup number
---@field fixedDeltaTime number
---@field fixedTime number
---@field inFixedTimeStep boolean
---@field maximumDeltaTime number
Engine.Time = {}

---@class Engine.Debug
---@field isDebugBuild boolean
---@field Log fun(message: string)
---@field LogWarning fun(message: string)
---@field LogError fun(message: string)
---@field LogAssertion fun(message: string)
Engine.Debug = {}

---@class Engine.Application
---@field platform string
---@field isMobilePlatform boolean
---@field isEditor boolean
---@field version string
---@field persistentDataPath string
---@field dataPath string
---@field isFocused boolean
---@field internetReachability Engine.NetworkReachability
---@field targetFrameRate integer
---@field Quit (fun())|(fun(exitCode: integer))
---@field OpenURL fun(url: string)
Engine.Application = {}

---@class Engine.Screen
---@field width integer
---@field height integer
---@field fullScreen boolean
---@field SetResolution fun(width: integer, height: integer, fullscreen: boolean)
Engine.Screen = {}

---@class Engine.Gyroscope: Reflect.Object
---@field attitude Engine.Quaternion
---@field rotationRate Engine.Vector3
---@field enabled boolean
---@field updateInterval number
Engine.Gyroscope = {}

---@class Engine.Input
---@field mousePosition Engine.Vector3
---@field mouseScrollDelta Engine.Vector2
---@field touchCount integer
---@field touches Engine.Touch[]
---@field touchSupported boolean
---@field multiTouchEnabled boolean
---@field simulateMouseWithTouches boolean
---@field anyKey boolean
---@field anyKeyDown boolean
---@field acceleration Engine.Vector3
---@field gyro Engine.Gyroscope
---@field GetMouseButton fun(button: integer): boolean
---@field GetMouseButtonDown fun(button: integer): boolean
---@field GetMouseButtonUp fun(button: integer): boolean
---@field GetTouch fun(index: integer): Engine.Touch
---@field GetAxis fun(axisName: string): number
---@field GetAxisRaw fun(axisName: string): number
---@field GetKey (fun(key: Engine.KeyCode): boolean)|(fun(name: string): boolean)
---@field GetKeyDown (fun(key: Engine.KeyCode): boolean)|(fun(name: string): boolean)
---@field GetKeyUp (fun(key: Engine.KeyCode): boolean)|(fun(name: string): boolean)
Engine.Input = {}

---@class Engine.SystemInfo
---@field deviceUniqueIdentifier string
---@field systemMemorySize integer
---@field graphicsMemorySize integer
---@field processorFrequency integer
---@field processorCount integer
---@field deviceModel string
Engine.SystemInfo = {}

---@class Engine.SceneManager
---@field sceneCount integer
---@field GetActiveScene fun(): Engine.Scene
---@field SetActiveScene fun(scene: Engine.Scene): boolean
---@field GetSceneAt fun(index: integer): Engine.Scene
---@field GetSceneByName fun(name: string): Engine.Scene
---@field LoadScene fun(path: string, mode?: Engine.LoadSceneMode) # mode = Engine.LoadSceneMode.Single
---@field LoadSceneAsync fun(path: string, mode: Engine.LoadSceneMode): Engine.AsyncOperation
---@field UnloadScene fun(scene: Engine.Scene): boolean
---@field MoveGameObjectToScene fun(object: Engine.GameObject, scene: Engine.Scene)
Engine.SceneManager = {}

---@class Engine.Resources
---@field Load fun(name: string): Engine.Object
Engine.Resources = {}

---@class Engine.GraphicsDevice
---@field active boolean
---@field graphicsDeviceName string
---@field SupportsTextureFormat fun(format: Engine.TextureFormat): boolean
Engine.GraphicsDevice = {}

---@class Engine.QualitySettings
---@field antiAliasing integer
---@field shadowCascades integer
---@field pixelLightCount integer
Engine.QualitySettings = {}

---@class Engine.Graphics
---@field Blit (fun(source: Engine.Texture, dest: Engine.RenderTexture))|(fun(source: Engine.Texture, dest: Engine.RenderTexture, material: Engine.Material, pass?: integer)) # pass = -1
---@field DrawMeshNow fun(mesh: Engine.Mesh, objectToClip: Engine.Matrix4x4, material: Engine.Material, pass?: integer) # pass = 0
---@field ExecuteCommandBuffer fun(buffer: Engine.CommandBuffer)
Engine.Graphics = {}

---@class Engine.GL
---@field invertCulling boolean
---@field Clear fun(clearDepth: boolean, clearColor: boolean, backgroundColor: Engine.Color)
Engine.GL = {}

---@class Engine.ScreenCapture
---@field CaptureScreenshot fun(filename: string)
Engine.ScreenCapture = {}

---@class Engine.CommandBuffer: Reflect.RefCounted
---@field name string
---@field sizeInCommands integer
---@field Clear fun(self: Engine.CommandBuffer)
---@field SetRenderTarget (fun(self: Engine.CommandBuffer, target: Engine.RenderTexture))|(fun(self: Engine.CommandBuffer, temporary: string))
---@field ClearRenderTarget fun(self: Engine.CommandBuffer, clearDepth: boolean, clearColor: boolean, backgroundColor: Engine.Color)
---@field DrawRenderer fun(self: Engine.CommandBuffer, renderer: Engine.Renderer, material: Engine.Material, shaderPass?: integer) # shaderPass = 0
---@field Blit (fun(self: Engine.CommandBuffer, source: Engine.Texture, dest: Engine.RenderTexture, material?: Engine.Material, pass?: integer))|(fun(self: Engine.CommandBuffer, source: string, dest: string, material?: Engine.Material, pass?: integer)) # material = nil, pass = -1, material = nil, pass = -1
---@field GetTemporaryRT fun(self: Engine.CommandBuffer, temporary: string, width: integer, height: integer, depth?: integer) # depth = 0
---@field ReleaseTemporaryRT fun(self: Engine.CommandBuffer, temporary: string)
---@field SetGlobalTexture fun(self: Engine.CommandBuffer, property: string, texture: Engine.Texture)
---@overload fun(): Engine.CommandBuffer
Engine.CommandBuffer = {}

---@class Engine.TextPainter
---@field DrawText fun(target: Engine.RenderTexture, font: Engine.Font, text: string, position: Engine.Vector2, style?: Engine.TextStyle): Engine.Vector2 # style = Engine.TextStyle(0, Engine.Color(1, 1, 1, 1), 0, Engine.Color(0, 0, 0, 1), 0, 1, 0, 0)
Engine.TextPainter = {}

---@class Engine.GUI
---@field skin Engine.GUISkin
---@field Label (fun(position: Engine.Rect, text: string))|(fun(position: Engine.Rect, text: string, style: Engine.GUIStyle))
---@field Button (fun(position: Engine.Rect, text: string): boolean)|(fun(position: Engine.Rect, text: string, style: Engine.GUIStyle): boolean)
---@field Box fun(position: Engine.Rect, text: string)
---@field AddHandler fun(handler: fun()): integer
---@field RemoveHandler fun(id: integer)
Engine.GUI = {}

---@class Engine.GUILayout
---@field Label (fun(text: string, options?: Engine.GUILayoutOption[]))|(fun(text: string, style: Engine.GUIStyle, options?: Engine.GUILayoutOption[])) # options = nil, options = nil
---@field Button (fun(text: string, options?: Engine.GUILayoutOption[]): boolean)|(fun(text: string, style: Engine.GUIStyle, options?: Engine.GUILayoutOption[]): boolean) # options = nil, options = nil
---@field Space fun(pixels: number)
---@field Width fun(width: number): Engine.GUILayoutOption
---@field Height fun(height: number): Engine.GUILayoutOption
Engine.GUILayout = {}

---@enum Tween.Ease
Tween.Ease = {
  Linear = 0,
  InQuad = 1,
  OutQuad = 2,
  InOutQuad = 3,
  OutCubic = 4,
}

---@class Tween.Tweener: Reflect.Object
---@field IsActive boolean
---@field IsPlaying boolean
---@field Duration number
---@field Elapsed number
---@field Delay number
---@field Kill fun(self: Tween.Tweener, complete?: boolean) # complete = false
---@field Complete fun(self: Tween.Tweener)
---@field Pause fun(self: Tween.Tweener)
---@field Play fun(self: Tween.Tweener)
---@field ChangeEndValue (fun(self: Tween.Tweener, value: number, snapStartValue?: boolean))|(fun(self: Tween.Tweener, value: Engine.Vector3, snapStartValue?: boolean)) # snapStartValue = false, snapStartValue = false
---@field ChangeDuration fun(self: Tween.Tweener, durationOrSpeed: number)
---@field SetEase fun(self: Tween.Tweener, ease: Tween.Ease): Tween.Tweener
---@field SetSpeedBased fun(self: Tween.Tweener, speedBased?: boolean): Tween.Tweener # speedBased = true
---@field SetIgnoreTimeScale fun(self: Tween.Tweener, ignore?: boolean): Tween.Tweener # ignore = true
---@field SetDelay fun(self: Tween.Tweener, seconds: number): Tween.Tweener
---@field SetTarget fun(self: Tween.Tweener, target: Reflect.Object): Tween.Tweener
---@field OnUpdate fun(self: Tween.Tweener, callback: fun()): Tween.Tweener
---@field OnComplete fun(self: Tween.Tweener, callback: fun()): Tween.Tweener
Tween.Tweener = {}

---@class Tween.TweenManager
---@field ToFloat fun(from: number, to: number, duration: number, setter?: fun(p1: number)): Tween.Tweener # setter = nil
---@field ToInt fun(from: integer, to: integer, duration: number, setter?: fun(p1: integer)): Tween.Tweener # setter = nil
---@field ToVector3 fun(from: Engine.Vector3, to: Engine.Vector3, duration: number, setter?: fun(p1: Engine.Vector3)): Tween.Tweener # setter = nil
---@field Move fun(transform: Engine.Transform, to: Engine.Vector3, duration: number): Tween.Tweener
---@field RotateY fun(transform: Engine.Transform, yaw: number, duration: number): Tween.Tweener
---@field TurnTowards fun(transform: Engine.Transform, point: Engine.Vector3, duration: number): Tween.Tweener
---@field KillAll fun(complete?: boolean): integer # complete = false
---@field Count fun(): integer
Tween.TweenManager = {}

---@enum Framework.GameFrameworkLogLevel
Framework.GameFrameworkLogLevel = {
  Debug = 0,
  Info = 1,
  Warning = 2,
  Error = 3,
  Fatal = 4,
}

---@enum Framework.ShutdownType
Framework.ShutdownType = {
  None = 0,
  Restart = 1,
  Quit = 2,
}

---@enum Framework.NetworkErrorCode
Framework.NetworkErrorCode = {
  Unknown = 0,
  ConnectError = 1,
  SendError = 2,
  ReceiveError = 3,
  SerializeError = 4,
  DeserializePacketHeaderError = 5,
  DeserializePacketError = 6,
}

---@enum Framework.ResourceMode
Framework.ResourceMode = {
  Unspecified = 0,
  Package = 1,
  Updatable = 2,
}

---@enum Framework.CheckVersionListResult
Framework.CheckVersionListResult = {
  Updated = 0,
  NeedUpdate = 1,
}

---@class Framework.IReference: Reflect.RefCounted
---@field Clear fun(self: Framework.IReference)
Framework.IReference = {}

---@class Framework.GameEventArgs: Framework.IReference
---@field Id integer
Framework.GameEventArgs = {}

---@class Framework.ILogHelper: Reflect.Object
Framework.ILogHelper = {}

---@class Framework.GameFrameworkLog
---@field Debug fun(message: string)
---@field Info fun(message: string)
---@field Warning fun(message: string)
---@field Error fun(message: string)
---@field Fatal fun(message: string)
Framework.GameFrameworkLog = {}

---@class Framework.IJsonHelper: Reflect.Object
Framework.IJsonHelper = {}

---@class Framework.DefaultLocalizationHelper: Reflect.Object
Framework.DefaultLocalizationHelper = {}

---@class Framework.FsmStateBase: Reflect.Object
---@field StateName string
Framework.FsmStateBase = {}

---@class Framework.ProcedureBase: Framework.FsmStateBase
Framework.ProcedureBase = {}

---@class Framework.Packet: Framework.IReference
---@field Id integer
Framework.Packet = {}

---@class Framework.PacketHeader: Framework.IReference
---@field PacketLength integer
Framework.PacketHeader = {}

---@class Framework.IPacketHandler: Reflect.Object
---@field Id integer
Framework.IPacketHandler = {}

---@class Framework.INetworkChannelHelper: Reflect.RefCounted
---@field PacketHeaderLength integer
Framework.INetworkChannelHelper = {}

---@class Framework.NetworkChannel: Reflect.Object
---@field Name string
---@field Connected boolean
---@field HeartBeatInterval number
---@field MissHeartBeatCount integer
---@field MaxPacketLength integer
---@field Connect fun(self: Framework.NetworkChannel, host: string, port: integer)
---@field Send fun(self: Framework.NetworkChannel, packet: Framework.Packet)
---@field Close fun(self: Framework.NetworkChannel)
---@field SendMessage fun(self: Framework.NetworkChannel, jsonStr: string)
Framework.NetworkChannel = {}

---@class Framework.NetworkConnectedEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field NetworkChannel Framework.NetworkChannel
Framework.NetworkConnectedEventArgs = {}

---@class Framework.NetworkClosedEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field NetworkChannel Framework.NetworkChannel
Framework.NetworkClosedEventArgs = {}

---@class Framework.NetworkMissHeartBeatEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field NetworkChannel Framework.NetworkChannel
---@field MissCount integer
Framework.NetworkMissHeartBeatEventArgs = {}

---@class Framework.NetworkErrorEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field NetworkChannel Framework.NetworkChannel
---@field ErrorCode Framework.NetworkErrorCode
---@field ErrorMessage string
Framework.NetworkErrorEventArgs = {}

---@class Framework.NetworkCustomErrorEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field NetworkChannel Framework.NetworkChannel
---@field CustomErrorData any
Framework.NetworkCustomErrorEventArgs = {}

---@class Framework.ResourceUpdateStartEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Name string
---@field DownloadPath string
---@field DownloadUri string
---@field CurrentLength integer
---@field ZipLength integer
---@field RetryCount integer
Framework.ResourceUpdateStartEventArgs = {}

---@class Framework.ResourceUpdateChangedEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Name string
---@field DownloadPath string
---@field DownloadUri string
---@field CurrentLength integer
---@field ZipLength integer
Framework.ResourceUpdateChangedEventArgs = {}

---@class Framework.ResourceUpdateSuccessEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Name string
---@field DownloadPath string
---@field DownloadUri string
---@field Length integer
---@field ZipLength integer
Framework.ResourceUpdateSuccessEventArgs = {}

---@class Framework.ResourceUpdateFailureEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Name string
---@field DownloadUri string
---@field RetryCount integer
---@field TotalRetryCount integer
---@field ErrorMessage string
Framework.ResourceUpdateFailureEventArgs = {}

---@class Framework.WebRequestStartEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field SerialId integer
---@field WebRequestUri string
---@field UserData any
Framework.WebRequestStartEventArgs = {}

---@class Framework.WebRequestSuccessEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field SerialId integer
---@field WebRequestUri string
---@field UserData any
---@field GetWebResponseBytes fun(self: Framework.WebRequestSuccessEventArgs): string
Framework.WebRequestSuccessEventArgs = {}

---@class Framework.WebRequestFailureEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field SerialId integer
---@field WebRequestUri string
---@field ErrorMessage string
---@field UserData any
Framework.WebRequestFailureEventArgs = {}

---@class Framework.LoadSceneSuccessEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field SceneAssetName string
---@field Duration number
---@field UserData any
Framework.LoadSceneSuccessEventArgs = {}

---@class Framework.LoadSceneUpdateEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field SceneAssetName string
---@field Progress number
---@field UserData any
Framework.LoadSceneUpdateEventArgs = {}

---@class Framework.LoadSceneFailureEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field SceneAssetName string
---@field ErrorMessage string
---@field UserData any
Framework.LoadSceneFailureEventArgs = {}

---@class Framework.OpenUIFormSuccessEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field UIForm Framework.UIForm
---@field Duration number
---@field UserData any
Framework.OpenUIFormSuccessEventArgs = {}

---@class Framework.OpenUIFormFailureEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field SerialId integer
---@field UIFormAssetName string
---@field UIGroupName string
---@field PauseCoveredUIForm boolean
---@field ErrorMessage string
---@field UserData any
Framework.OpenUIFormFailureEventArgs = {}

---@class Framework.CloseUIFormCompleteEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field SerialId integer
---@field UIFormAssetName string
---@field UIGroup Framework.UIGroup
---@field UserData any
Framework.CloseUIFormCompleteEventArgs = {}

---@class Framework.IUIFormHelper: Reflect.Object
Framework.IUIFormHelper = {}

---@class Framework.DefaultUIFormHelper: Framework.IUIFormHelper
Framework.DefaultUIFormHelper = {}

---@class Framework.UIGroup: Reflect.Object
---@field Name string
---@field Depth integer
---@field Pause boolean
---@field UIFormCount integer
---@field CurrentUIForm Framework.UIForm
---@field HasUIForm (fun(self: Framework.UIGroup, serialId: integer): boolean)|(fun(self: Framework.UIGroup, uiFormAssetName: string): boolean)
---@field GetUIForm (fun(self: Framework.UIGroup, serialId: integer): Framework.UIForm)|(fun(self: Framework.UIGroup, uiFormAssetName: string): Framework.UIForm)
---@field GetAllUIForms fun(self: Framework.UIGroup): Framework.UIForm[]
Framework.UIGroup = {}

---@class Framework.UIForm: Engine.MonoBehaviour
---@field SerialId integer
---@field UIFormAssetName string
---@field UIGroup Framework.UIGroup
---@field DepthInUIGroup integer
---@field PauseCoveredUIForm boolean
---@field Logic Framework.UIFormLogic
Framework.UIForm = {}

---@class Framework.UIFormLogic: Engine.MonoBehaviour
---@field UIForm Framework.UIForm
---@field Available boolean
Framework.UIFormLogic = {}

---@class Framework.ShowEntitySuccessEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Entity Framework.Entity
---@field Duration number
---@field UserData any
Framework.ShowEntitySuccessEventArgs = {}

---@class Framework.ShowEntityFailureEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field EntityId integer
---@field EntityLogicType string
---@field EntityAssetName string
---@field EntityGroupName string
---@field ErrorMessage string
---@field UserData any
Framework.ShowEntityFailureEventArgs = {}

---@class Framework.HideEntityCompleteEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field EntityId integer
---@field EntityAssetName string
---@field EntityGroup Framework.EntityGroup
---@field UserData any
Framework.HideEntityCompleteEventArgs = {}

---@class Framework.IEntityHelper: Reflect.Object
Framework.IEntityHelper = {}

---@class Framework.DefaultEntityHelper: Framework.IEntityHelper
Framework.DefaultEntityHelper = {}

---@class Framework.EntityGroup: Reflect.Object
---@field Name string
---@field InstanceAutoReleaseInterval number
---@field InstanceCapacity integer
---@field InstanceExpireTime number
---@field InstancePriority integer
---@field EntityCount integer
---@field PooledInstanceCount integer
---@field HasEntity (fun(self: Framework.EntityGroup, entityId: integer): boolean)|(fun(self: Framework.EntityGroup, entityAssetName: string): boolean)
---@field GetEntity (fun(self: Framework.EntityGroup, entityId: integer): Framework.Entity)|(fun(self: Framework.EntityGroup, entityAssetName: string): Framework.Entity)
---@field GetEntities fun(self: Framework.EntityGroup, entityAssetName: string): Framework.Entity[]
---@field GetAllEntities fun(self: Framework.EntityGroup): Framework.Entity[]
Framework.EntityGroup = {}

---@class Framework.Entity: Engine.MonoBehaviour
---@field Id integer
---@field EntityAssetName string
---@field EntityGroup Framework.EntityGroup
---@field Logic Framework.EntityLogic
---@field GetEffectTimes fun(self: Framework.Entity): integer
Framework.Entity = {}

---@class Framework.EntityLogic: Engine.MonoBehaviour
---@field Entity Framework.Entity
---@field Available boolean
Framework.EntityLogic = {}

---@class Framework.GameFrameworkComponent: Engine.MonoBehaviour
Framework.GameFrameworkComponent = {}

---@class Framework.GameEntry
---@field Shutdown fun(shutdownType: Framework.ShutdownType)
---@field GetComponent fun(typeName: string): Framework.GameFrameworkComponent
Framework.GameEntry = {}

---@class Framework.BaseComponent: Framework.GameFrameworkComponent
---@field m_EditorResourceMode boolean
---@field m_LogHelperTypeName string
---@field m_JsonHelperTypeName string
---@field m_FrameRate integer
---@field m_GameSpeed number
---@field EditorResourceMode boolean
---@field FrameRate integer
---@field GameSpeed number
---@field IsGamePaused boolean
---@field IsNormalGameSpeed boolean
---@field PauseGame fun(self: Framework.BaseComponent)
---@field ResumeGame fun(self: Framework.BaseComponent)
---@field ResetNormalGameSpeed fun(self: Framework.BaseComponent)
---@field Shutdown fun(self: Framework.BaseComponent)
Framework.BaseComponent = {}

---@class Framework.EventComponent: Framework.GameFrameworkComponent
---@field EventCount integer
---@field Count fun(self: Framework.EventComponent, id: integer): integer
---@field Fire fun(self: Framework.EventComponent, sender: Reflect.Object, e: Framework.GameEventArgs)
---@field FireNow fun(self: Framework.EventComponent, sender: Reflect.Object, e: Framework.GameEventArgs)
---@field Subscribe fun(self: Framework.EventComponent, id: integer, handler: fun())
---@field Unsubscribe fun(self: Framework.EventComponent, id: integer, handler: fun())
---@field Check fun(self: Framework.EventComponent, id: integer, handler: fun()): boolean
Framework.EventComponent = {}

---@class Framework.FsmComponent: Framework.GameFrameworkComponent
---@field Count integer
Framework.FsmComponent = {}

---@class Framework.ProcedureComponent: Framework.GameFrameworkComponent
---@field m_AvailableProcedureTypeNames string[]
---@field m_EntranceProcedureTypeName string
---@field CurrentProcedure Framework.ProcedureBase
---@field CurrentProcedureTime number
---@field HasProcedure fun(self: Framework.ProcedureComponent, procedureTypeName: string): boolean
Framework.ProcedureComponent = {}

---@class Framework.SettingComponent: Framework.GameFrameworkComponent
---@field Count integer
---@field GetAllSettingNames fun(self: Framework.SettingComponent): string[]
---@field Save fun(self: Framework.SettingComponent): boolean
---@field HasSetting fun(self: Framework.SettingComponent, settingName: string): boolean
---@field RemoveSetting fun(self: Framework.SettingComponent, settingName: string): boolean
---@field RemoveAllSettings fun(self: Framework.SettingComponent)
---@field GetBool fun(self: Framework.SettingComponent, settingName: string, defaultValue?: boolean): boolean # defaultValue = false
---@field SetBool fun(self: Framework.SettingComponent, settingName: string, value: boolean)
---@field GetInt fun(self: Framework.SettingComponent, settingName: string, defaultValue?: integer): integer # defaultValue = 0
---@field SetInt fun(self: Framework.SettingComponent, settingName: string, value: integer)
---@field GetFloat fun(self: Framework.SettingComponent, settingName: string, defaultValue?: number): number # defaultValue = 0
---@field SetFloat fun(self: Framework.SettingComponent, settingName: string, value: number)
---@field GetString fun(self: Framework.SettingComponent, settingName: string, defaultValue?: string): string # defaultValue = ""
---@field SetString fun(self: Framework.SettingComponent, settingName: string, value: string)
Framework.SettingComponent = {}

---@class Framework.LocalizationComponent: Framework.GameFrameworkComponent
---@field m_LocalizationHelperTypeName string
---@field RawStringCount integer
---@field HasRawString fun(self: Framework.LocalizationComponent, key: string): boolean
---@field AddRawString fun(self: Framework.LocalizationComponent, key: string, value: string): boolean
---@field RemoveRawString fun(self: Framework.LocalizationComponent, key: string): boolean
---@field RemoveAllRawStrings fun(self: Framework.LocalizationComponent)
---@field GetRawString fun(self: Framework.LocalizationComponent, key: string): any
---@field ParseData fun(self: Framework.LocalizationComponent, dictionaryString: string, userData?: any): boolean # userData = nil
---@field GetString (fun(self: Framework.LocalizationComponent, key: string): string)|(fun(self: Framework.LocalizationComponent, key: string, arg0: any): string)|(fun(self: Framework.LocalizationComponent, key: string, arg0: any, arg1: any): string)|(fun(self: Framework.LocalizationComponent, key: string, arg0: any, arg1: any, arg2: any): string)
Framework.LocalizationComponent = {}

---@class Framework.NetworkComponent: Framework.GameFrameworkComponent
---@field NetworkChannelCount integer
---@field HasNetworkChannel fun(self: Framework.NetworkComponent, name: string): boolean
---@field GetNetworkChannel fun(self: Framework.NetworkComponent, name: string): Framework.NetworkChannel
---@field CreateNetworkChannel fun(self: Framework.NetworkComponent, name: string, helper: Framework.INetworkChannelHelper): Framework.NetworkChannel
---@field DestroyNetworkChannel fun(self: Framework.NetworkComponent, name: string): boolean
Framework.NetworkComponent = {}

---@class Framework.WebRequestComponent: Framework.GameFrameworkComponent
---@field m_Timeout number
---@field m_ConnectTimeout number
---@field m_Deadline number
---@field m_MaxReplySize integer
---@field m_WebRequestAgentCount integer
---@field m_CaFile string
---@field WaitingCount integer
---@field WorkingCount integer
---@field RemoveWebRequest fun(self: Framework.WebRequestComponent, serialId: integer): boolean
---@field RemoveAllWebRequests fun(self: Framework.WebRequestComponent)
---@field AddWebRequest (fun(self: Framework.WebRequestComponent, webRequestUri: string, wwwForm?: table<string, any>, userData?: any): integer)|(fun(self: Framework.WebRequestComponent, webRequestUri: string, postData: string, userData: any): integer) # wwwForm = nil, userData = nil
Framework.WebRequestComponent = {}

---@class Framework.DownloadComponent: Framework.GameFrameworkComponent
---@field m_DownloadAgentCount integer
---@field m_Timeout number
---@field m_ConnectTimeout number
---@field m_CaFile string
---@field CurrentSpeed number
---@field WaitingCount integer
---@field WorkingCount integer
---@field RemoveDownload fun(self: Framework.DownloadComponent, serialId: integer): boolean
---@field RemoveAllDownloads fun(self: Framework.DownloadComponent)
Framework.DownloadComponent = {}

---@class Framework.ResourceComponent: Framework.GameFrameworkComponent
---@field m_ResourceMode Framework.ResourceMode
---@field m_ReadOnlyPath string
---@field m_ReadWritePath string
---@field m_EditorResourcePath string
---@field m_UpdatePrefixUri string
---@field m_UpdateRetryCount integer
---@field ResourceMode Framework.ResourceMode
---@field UpdatePrefixUri string
---@field ReadOnlyPath string
---@field ReadWritePath string
---@field InternalResourceVersion integer
---@field UpdateWaitingCount integer
---@field UnloadAsset fun(self: Framework.ResourceComponent, asset: Engine.Object)
---@field LoadAsset fun(self: Framework.ResourceComponent, assetName: string, loadAssetSuccessCallback: fun(p1: string, p2: Engine.Object, p3: any), loadAssetFailureCallback: fun(p1: string, p2: string, p3: any), userData?: any) # userData = nil
---@field RequestVersion fun(self: Framework.ResourceComponent, successCallback: fun(p1: Game.Runtime.ResourceVersionInfo, p2: Game.Runtime.ResourceVersionInfo), errorCallback: fun(p1: string))
---@field GetVersionInfo fun(self: Framework.ResourceComponent): Game.Runtime.ResourceVersionInfo
---@field SetIsUsedWhiteList fun(self: Framework.ResourceComponent, used_whitelist: boolean)
---@field SetMyid fun(self: Framework.ResourceComponent, myid: string)
---@field ResetMyid fun(self: Framework.ResourceComponent)
Framework.ResourceComponent = {}

---@class Framework.UIComponent: Framework.GameFrameworkComponent
---@field m_InstanceCapacity integer
---@field m_UIFormHelperTypeName string
---@field UIGroupCount integer
---@field AddUIGroup fun(self: Framework.UIComponent, uiGroupName: string, depth?: integer): boolean # depth = 0
---@field HasUIGroup fun(self: Framework.UIComponent, uiGroupName: string): boolean
---@field GetUIGroup fun(self: Framework.UIComponent, uiGroupName: string): Framework.UIGroup
---@field GetAllUIGroups fun(self: Framework.UIComponent): Framework.UIGroup[]
---@field OpenUIForm fun(self: Framework.UIComponent, uiFormAssetName: string, uiGroupName: string, priority?: integer, pauseCoveredUIForm?: boolean, userData?: any): integer # priority = 0, pauseCoveredUIForm = false, userData = nil
---@field CloseUIForm (fun(self: Framework.UIComponent, serialId: integer, userData?: any))|(fun(self: Framework.UIComponent, uiForm: Framework.UIForm, userData?: any)) # userData = nil, userData = nil
---@field CloseAllLoadedUIForms fun(self: Framework.UIComponent, userData?: any) # userData = nil
---@field CloseAllLoadingUIForms fun(self: Framework.UIComponent)
---@field RefocusUIForm fun(self: Framework.UIComponent, uiForm: Framework.UIForm, userData?: any) # userData = nil
---@field HasUIForm (fun(self: Framework.UIComponent, serialId: integer): boolean)|(fun(self: Framework.UIComponent, uiFormAssetName: string): boolean)
---@field GetUIForm (fun(self: Framework.UIComponent, serialId: integer): Framework.UIForm)|(fun(self: Framework.UIComponent, uiFormAssetName: string): Framework.UIForm)
---@field GetAllLoadedUIForms fun(self: Framework.UIComponent): Framework.UIForm[]
---@field IsLoadingUIForm (fun(self: Framework.UIComponent, serialId: integer): boolean)|(fun(self: Framework.UIComponent, uiFormAssetName: string): boolean)
---@field GetAllLoadingUIFormSerialIds fun(self: Framework.UIComponent): integer[]
---@field IsValidUIForm fun(self: Framework.UIComponent, uiForm: Framework.UIForm): boolean
---@field OpenUI fun(self: Framework.UIComponent, assetName: string, groupName: string, luaData: Game.Runtime.UILuaData): integer
---@field SafeCloseUIForm fun(self: Framework.UIComponent, id: integer)
---@field CloseAllUI fun(self: Framework.UIComponent)
---@field CloseGroupUI fun(self: Framework.UIComponent, groupName: string)
---@field CloseGroupUIEx fun(self: Framework.UIComponent, groupName: string, args: any[])
Framework.UIComponent = {}

---@class Framework.SceneComponent: Framework.GameFrameworkComponent
---@field GetSceneName fun(sceneAssetName: string): string
---@field SceneIsLoaded fun(self: Framework.SceneComponent, sceneAssetName: string): boolean
---@field SceneIsLoading fun(self: Framework.SceneComponent, sceneAssetName: string): boolean
---@field SceneIsUnloading fun(self: Framework.SceneComponent, sceneAssetName: string): boolean
---@field GetLoadedSceneAssetNames fun(self: Framework.SceneComponent): string[]
---@field GetLoadingSceneAssetNames fun(self: Framework.SceneComponent): string[]
---@field LoadScene fun(self: Framework.SceneComponent, sceneAssetName: string, priority?: integer, userData?: any) # priority = 0, userData = nil
---@field UnloadScene fun(self: Framework.SceneComponent, sceneAssetName: string, userData?: any) # userData = nil
---@field LoadSceneAddLogic fun(self: Framework.SceneComponent, SceneName: string, data: Game.Runtime.SceneLuaData)
---@field SetActiveScene fun(self: Framework.SceneComponent, SceneName: string)
---@field SafeUnloadScene fun(self: Framework.SceneComponent, SceneName: string, UserData?: any) # UserData = nil
---@field Restart fun(self: Framework.SceneComponent, SceneName: string, data: Game.Runtime.SceneLuaData)
Framework.SceneComponent = {}

---@class Framework.PlaySoundParams: Framework.IReference
---@field Time number
---@field MuteInSoundGroup boolean
---@field Loop boolean
---@field Priority integer
---@field VolumeInSoundGroup number
---@field Pitch number
---@field SpatialBlend number
---@field MaxDistance number
---@overload fun(): Framework.PlaySoundParams
Framework.PlaySoundParams = {}

---@class Framework.SoundGroup: Reflect.Object
---@field Name string
---@field AvoidBeingReplacedBySamePriority boolean
---@field Mute boolean
---@field Volume number
---@field SoundAgentCount integer
---@field PlayingCount integer
Framework.SoundGroup = {}

---@class Framework.SoundComponent: Framework.GameFrameworkComponent
---@field SoundGroupCount integer
---@field AddSoundGroup fun(self: Framework.SoundComponent, soundGroupName: string, avoidBeingReplacedBySamePriority?: boolean, mute?: boolean, volume?: number, soundAgentHelperCount?: integer): boolean # avoidBeingReplacedBySamePriority = false, mute = false, volume = 1, soundAgentHelperCount = 1
---@field HasSoundGroup fun(self: Framework.SoundComponent, soundGroupName: string): boolean
---@field GetSoundGroup fun(self: Framework.SoundComponent, soundGroupName: string): Framework.SoundGroup
---@field PlaySound fun(self: Framework.SoundComponent, soundAssetName: string, soundGroupName: string, priority?: integer, playSoundParams?: Framework.PlaySoundParams, worldPosition?: Engine.Vector3): integer # priority = 0, playSoundParams = nil, worldPosition = Engine.Vector3(0, 0, 0)
---@field StopSound fun(self: Framework.SoundComponent, serialId: integer): boolean
---@field StopAllLoadedSounds fun(self: Framework.SoundComponent)
---@field IsLoadingSound fun(self: Framework.SoundComponent, serialId: integer): boolean
---@field IsPlayingSound fun(self: Framework.SoundComponent, serialId: integer): boolean
---@field PlayBindSound fun(self: Framework.SoundComponent, assetName: string, groupName: string, priority: integer, SoundParams: Framework.PlaySoundParams, bindEntity: Engine.GameObject): integer
Framework.SoundComponent = {}

---@class Framework.EntityComponent: Framework.GameFrameworkComponent
---@field m_EntityHelperTypeName string
---@field EntityCount integer
---@field EntityGroupCount integer
---@field AddEntityGroup fun(self: Framework.EntityComponent, entityGroupName: string, instanceAutoReleaseInterval: number, instanceCapacity: integer, instanceExpireTime: number, instancePriority?: integer): boolean # instancePriority = 0
---@field HasEntityGroup fun(self: Framework.EntityComponent, entityGroupName: string): boolean
---@field GetEntityGroup fun(self: Framework.EntityComponent, entityGroupName: string): Framework.EntityGroup
---@field GetAllEntityGroups fun(self: Framework.EntityComponent): Framework.EntityGroup[]
---@field HideEntity (fun(self: Framework.EntityComponent, entityId: integer, userData?: any))|(fun(self: Framework.EntityComponent, entity: Framework.Entity, userData?: any)) # userData = nil, userData = nil
---@field HideAllLoadedEntities fun(self: Framework.EntityComponent, userData?: any) # userData = nil
---@field HideAllLoadingEntities fun(self: Framework.EntityComponent)
---@field HasEntity (fun(self: Framework.EntityComponent, entityId: integer): boolean)|(fun(self: Framework.EntityComponent, entityAssetName: string): boolean)
---@field GetEntity (fun(self: Framework.EntityComponent, entityId: integer): Framework.Entity)|(fun(self: Framework.EntityComponent, entityAssetName: string): Framework.Entity)
---@field GetEntities fun(self: Framework.EntityComponent, entityAssetName: string): Framework.Entity[]
---@field GetAllLoadedEntities fun(self: Framework.EntityComponent): Framework.Entity[]
---@field IsLoadingEntity fun(self: Framework.EntityComponent, entityId: integer): boolean
---@field GetAllLoadingEntityIds fun(self: Framework.EntityComponent): integer[]
---@field IsValidEntity fun(self: Framework.EntityComponent, entity: Framework.Entity): boolean
---@field AttachEntity fun(self: Framework.EntityComponent, childEntityId: integer, parentEntityId: integer, parentTransformPath?: string, userData?: any) # parentTransformPath = "", userData = nil
---@field DetachEntity fun(self: Framework.EntityComponent, childEntityId: integer, userData?: any) # userData = nil
---@field DetachChildEntities fun(self: Framework.EntityComponent, parentEntityId: integer, userData?: any) # userData = nil
---@field GetParentEntity fun(self: Framework.EntityComponent, childEntityId: integer): Framework.Entity
---@field GetChildEntities fun(self: Framework.EntityComponent, parentEntityId: integer): Framework.Entity[]
---@field ShowEntity (fun(self: Framework.EntityComponent, assetName: string, group: string, entityLuaData: Game.Runtime.EntityLuaData): integer)|(fun(self: Framework.EntityComponent, id: integer, assetName: string, group: string, entityLuaData: Game.Runtime.EntityLuaData): integer)
---@field ShowEmptyEntity fun(self: Framework.EntityComponent, assetName: string, group: string, userData?: any): integer # userData = nil
---@field SafeHideEntity fun(self: Framework.EntityComponent, id: integer)
---@field GetGroupEntitys fun(self: Framework.EntityComponent, group: string): Framework.Entity[]
---@field HideGroupEntitys fun(self: Framework.EntityComponent, group: string)
---@field PauseGroupEntitys fun(self: Framework.EntityComponent, group: string, IsPause: boolean)
---@field GetEntityBehaviour fun(self: Framework.EntityComponent, eneityID: integer, group: integer): Behavior.BehaviorTree
Framework.EntityComponent = {}

---@enum UIKit.AutoSizeType
UIKit.AutoSizeType = {
  None = 0,
  Both = 1,
  Height = 2,
}

---@enum UIKit.ScreenMatchMode
UIKit.ScreenMatchMode = {
  MatchWidthOrHeight = 0,
  MatchWidth = 1,
  MatchHeight = 2,
}

---@enum UIKit.EaseType
UIKit.EaseType = {
  Linear = 0,
  QuadOut = 1,
  QuadIn = 2,
  QuadInOut = 3,
}

---@class UIKit.UIConfig
---@field defaultFont string
---@field buttonSound string
---@field buttonSoundVolumeScale number
UIKit.UIConfig = {}

---@class UIKit.UIContentScaler
---@field scaleFactor number
---@field SetContentScaleFactor fun(designWidth: integer, designHeight: integer, mode?: UIKit.ScreenMatchMode) # mode = UIKit.ScreenMatchMode.MatchWidthOrHeight
UIKit.UIContentScaler = {}

---@class UIKit.FontManager
---@field RegisterFont fun(font: Engine.Font, name: string)
---@field UnregisterFont fun(name: string)
---@field GetFont fun(name: string): Engine.Font
---@field FindFont fun(name: string): Engine.Font
UIKit.FontManager = {}

---@class UIKit.UIPackage: Reflect.Object
---@field name string
---@field id string
---@field CreateObject fun(self: UIKit.UIPackage, name: string): UIKit.GObject
---@field AddPackage fun(description: string, name: string, loader?: fun()): UIKit.UIPackage # loader = nil
---@field AddPackageFromFolder fun(path: string): UIKit.UIPackage
---@field RemovePackage fun(idOrName: string)
---@field RemoveAllPackages fun()
---@field GetById fun(id: string): UIKit.UIPackage
---@field GetByName fun(name: string): UIKit.UIPackage
---@field CreateObjectOf fun(packageName: string, itemName: string): UIKit.GObject
---@field CreateObjectFromURL fun(url: string): UIKit.GObject
---@field GetItemURL fun(packageName: string, itemName: string): string
UIKit.UIPackage = {}

---@class UIKit.GObject: Reflect.Object
---@field name string
---@field data any
---@field x number
---@field y number
---@field xy Engine.Vector2
---@field width number
---@field height number
---@field size Engine.Vector2
---@field scale Engine.Vector2
---@field pivot Engine.Vector2
---@field pivotAsAnchor boolean
---@field alpha number
---@field visible boolean
---@field touchable boolean
---@field draggable boolean
---@field sortingOrder integer
---@field parent UIKit.GComponent
---@field asCom UIKit.GComponent
---@field text string
---@field icon string
---@field resourceURL string
---@field onStage boolean
---@field dragging boolean
---@field isDisposed boolean
---@field SetXY fun(self: UIKit.GObject, x: number, y: number)
---@field SetSize fun(self: UIKit.GObject, width: number, height: number)
---@field SetPivot fun(self: UIKit.GObject, x: number, y: number, asAnchor?: boolean) # asAnchor = false
---@field SetScale fun(self: UIKit.GObject, x: number, y: number)
---@field SetOnClick fun(self: UIKit.GObject, handler: fun())
---@field SetOnDrop fun(self: UIKit.GObject, handler: fun())
---@field SetOnDragEnd fun(self: UIKit.GObject, handler: fun())
---@field RemoveEventListeners fun(self: UIKit.GObject)
---@field MakeFullScreen fun(self: UIKit.GObject)
---@field LocalToGlobal fun(self: UIKit.GObject, point: Engine.Vector2): Engine.Vector2
---@field GlobalToLocal fun(self: UIKit.GObject, point: Engine.Vector2): Engine.Vector2
---@field LocalToRoot fun(self: UIKit.GObject, point: Engine.Vector2): Engine.Vector2
---@field RootToLocal fun(self: UIKit.GObject, point: Engine.Vector2): Engine.Vector2
---@field StartDrag fun(self: UIKit.GObject, touchId?: integer) # touchId = -1
---@field StopDrag fun(self: UIKit.GObject)
---@field RemoveFromParent fun(self: UIKit.GObject)
---@field Dispose fun(self: UIKit.GObject)
---@field TweenMove (fun(self: UIKit.GObject, endValue: Engine.Vector2, duration: number): UIKit.GTweener)|(fun(self: UIKit.GObject, endValue: Engine.Vector2, duration: number, OnComplete?: fun()): UIKit.GTweener) # OnComplete = nil
---@field TweenMoveY fun(self: UIKit.GObject, endValue: number, duration: number): UIKit.GTweener
---@field TweenScale fun(self: UIKit.GObject, endValue: Engine.Vector2, duration: number): UIKit.GTweener
---@field TweenFade fun(self: UIKit.GObject, endValue: number, duration: number): UIKit.GTweener
---@field StopTransition fun(self: UIKit.GObject, tname: string, isAll?: boolean) # isAll = false
UIKit.GObject = {}

---@class UIKit.GComponent: UIKit.GObject
---@field drawCallBatching boolean
---@field opaque boolean
---@field numChildren integer
---@field AddChild fun(self: UIKit.GComponent, child: UIKit.GObject): UIKit.GObject
---@field AddChildAt fun(self: UIKit.GComponent, child: UIKit.GObject, index: integer): UIKit.GObject
---@field RemoveChild fun(self: UIKit.GComponent, child: UIKit.GObject, dispose?: boolean): UIKit.GObject # dispose = false
---@field RemoveChildAt fun(self: UIKit.GComponent, index: integer, dispose?: boolean): UIKit.GObject # dispose = false
---@field RemoveChildren fun(self: UIKit.GComponent, beginIndex?: integer, endIndex?: integer, dispose?: boolean) # beginIndex = 0, endIndex = -1, dispose = false
---@field GetChildAt fun(self: UIKit.GComponent, index: integer): UIKit.GObject
---@field GetChild fun(self: UIKit.GComponent, name: string): UIKit.GObject
---@field GetChildByPath fun(self: UIKit.GComponent, path: string): UIKit.GObject
---@field GetChildIndex fun(self: UIKit.GComponent, child: UIKit.GObject): integer
---@field SetChildIndex fun(self: UIKit.GComponent, child: UIKit.GObject, index: integer)
---@field GetController fun(self: UIKit.GComponent, name: string): UIKit.Controller
---@field GetControllerAt fun(self: UIKit.GComponent, index: integer): UIKit.Controller
---@field GetTransition fun(self: UIKit.GComponent, name: string): UIKit.Transition
---@field GetTransitionAt fun(self: UIKit.GComponent, index: integer): UIKit.Transition
---@field FindChild fun(self: UIKit.GComponent, childName: string): UIKit.GObject
---@field RemoveDisplayObject fun(self: UIKit.GComponent)
---@field SetDisplayObjectAnimation fun(self: UIKit.GComponent, aniname: string)
---@overload fun(): UIKit.GComponent
UIKit.GComponent = {}

---@class UIKit.GImage: UIKit.GObject
---@field color Engine.Color
---@field texture Engine.Texture2D
UIKit.GImage = {}

---@class UIKit.GGraph: UIKit.GObject
---@field color Engine.Color
---@field displayObject UIKit.GoWrapper
---@field SetNativeObject fun(self: UIKit.GGraph, wrapper: UIKit.GoWrapper)
---@field SetNativeObjectEx fun(self: UIKit.GGraph, displayObject: UIKit.GoWrapper)
---@field SetGoWrapperTarget fun(self: UIKit.GGraph, obj: Engine.GameObject): UIKit.GoWrapper
---@overload fun(): UIKit.GGraph
UIKit.GGraph = {}

---@class UIKit.GTextField: UIKit.GObject
---@field font string
---@field fontSize integer
---@field strokeWidth number
---@field strokeColor Engine.Color
---@field letterSpacing number
---@field UBBEnabled boolean
---@field autoSize UIKit.AutoSizeType
---@field align Engine.TextAlignment
---@field color Engine.Color
---@field parsedText string
---@field textWidth number
---@field textHeight number
---@overload fun(): UIKit.GTextField
UIKit.GTextField = {}

---@class UIKit.GLoader: UIKit.GObject
---@field url string
---@field texture Engine.Texture
---@field color Engine.Color
---@overload fun(): UIKit.GLoader
UIKit.GLoader = {}

---@class UIKit.GButton: UIKit.GComponent
---@field title string
---@field sound string
---@field soundVolumeScale number
---@overload fun(): UIKit.GButton
UIKit.GButton = {}

---@class UIKit.GProgressBar: UIKit.GComponent
---@field min number
---@field max number
---@field value number
---@overload fun(): UIKit.GProgressBar
UIKit.GProgressBar = {}

---@class UIKit.GList: UIKit.GComponent
---@field defaultItem string
---@field lineGap number
---@field numItems integer
---@field GetFromPool fun(self: UIKit.GList, url?: string): UIKit.GObject # url = ""
---@field AddItemFromPool fun(self: UIKit.GList, url?: string): UIKit.GObject # url = ""
---@field RemoveChildToPool fun(self: UIKit.GList, child: UIKit.GObject)
---@field RemoveChildToPoolAt fun(self: UIKit.GList, index: integer)
---@field RemoveChildrenToPool fun(self: UIKit.GList)
---@field SetItemRenderer fun(self: UIKit.GList, renderer: fun())
---@field AddItemFromPoolAt fun(self: UIKit.GList, index: integer): UIKit.GObject
---@overload fun(): UIKit.GList
UIKit.GList = {}

---@class UIKit.Window: UIKit.GComponent
---@field contentPane UIKit.GComponent
---@field isShowing boolean
---@field Show fun(self: UIKit.Window)
---@field Hide fun(self: UIKit.Window)
---@field BringToFront fun(self: UIKit.Window)
---@field Center fun(self: UIKit.Window)
---@overload fun(): UIKit.Window
UIKit.Window = {}

---@class UIKit.GRoot: UIKit.GComponent
---@field inst UIKit.GRoot
---@field touchTarget UIKit.GObject
---@field contentScaleFactor number
---@field ShowWindow fun(self: UIKit.GRoot, window: UIKit.Window)
---@field HideWindow fun(self: UIKit.GRoot, window: UIKit.Window)
UIKit.GRoot = {}

---@class UIKit.Controller: Reflect.Object
---@field name string
---@field parent UIKit.GComponent
---@field pageCount integer
---@field selectedIndex integer
---@field selectedPage string
---@field previousIndex integer
---@field HasPage fun(self: UIKit.Controller, page: string): boolean
UIKit.Controller = {}

---@class UIKit.Transition: Reflect.Object
---@field name string
---@field playing boolean
---@field totalDuration number
---@field Play fun(self: UIKit.Transition, onComplete?: fun(), times?: integer, delay?: number) # onComplete = nil, times = 1, delay = 0
---@field Stop fun(self: UIKit.Transition, setToComplete?: boolean, processCallback?: boolean) # setToComplete = true, processCallback = false
UIKit.Transition = {}

---@class UIKit.GTweener: Reflect.Object
---@field target UIKit.GObject
---@field SetDelay fun(self: UIKit.GTweener, seconds: number): UIKit.GTweener
---@field SetEase fun(self: UIKit.GTweener, ease: UIKit.EaseType): UIKit.GTweener
---@field OnComplete fun(self: UIKit.GTweener, callback: fun()): UIKit.GTweener
---@field Kill fun(self: UIKit.GTweener, complete?: boolean) # complete = false
UIKit.GTweener = {}

---@class UIKit.GoWrapper: Reflect.RefCounted
---@field wrapTarget Engine.GameObject
---@field supportStencil boolean
---@field renderingOrder integer
---@field renderQueue integer
---@field SetWrapTarget fun(self: UIKit.GoWrapper, target: Engine.GameObject)
---@overload fun(target?: Engine.GameObject): UIKit.GoWrapper # target = nil
UIKit.GoWrapper = {}

---@class UIKit.TypingEffect: Reflect.RefCounted
---@field typing boolean
---@field Start fun(self: UIKit.TypingEffect)
---@field PrintNext fun(self: UIKit.TypingEffect): boolean
---@field Cancel fun(self: UIKit.TypingEffect)
---@overload fun(textField: UIKit.GTextField): UIKit.TypingEffect
UIKit.TypingEffect = {}

---@class UIKit.Stage
---@field touchCount integer
---@field touchPosition Engine.Vector2
---@field isTouchOnUI boolean
---@field touchTarget UIKit.GObject
---@field stageCamera Engine.Camera
---@field GetTouchPosition fun(touchId: integer): Engine.Vector2
UIKit.Stage = {}

---@class UIKit.StageRenderer: Engine.Renderer
---@field batching boolean
---@field drawCount integer
UIKit.StageRenderer = {}

---@enum Behavior.TaskStatus
Behavior.TaskStatus = {
  Inactive = 0,
  Failure = 1,
  Success = 2,
  Running = 3,
}

---@class Behavior.SharedVariable: Reflect.RefCounted
---@field Name string
---@field IsNone boolean
---@field GetValue fun(self: Behavior.SharedVariable): any
---@field SetValue fun(self: Behavior.SharedVariable, value: any)
Behavior.SharedVariable = {}

---@class Behavior.SharedInt: Behavior.SharedVariable
---@field Value integer
---@overload fun(): Behavior.SharedInt
---@overload fun(value: integer): Behavior.SharedInt
Behavior.SharedInt = {}

---@class Behavior.SharedFloat: Behavior.SharedVariable
---@field Value number
---@overload fun(): Behavior.SharedFloat
---@overload fun(value: number): Behavior.SharedFloat
Behavior.SharedFloat = {}

---@class Behavior.SharedBool: Behavior.SharedVariable
---@field Value boolean
---@overload fun(): Behavior.SharedBool
---@overload fun(value: boolean): Behavior.SharedBool
Behavior.SharedBool = {}

---@class Behavior.SharedString: Behavior.SharedVariable
---@field Value string
---@overload fun(): Behavior.SharedString
---@overload fun(value: string): Behavior.SharedString
Behavior.SharedString = {}

---@class Behavior.SharedVector3: Behavior.SharedVariable
---@field Value Engine.Vector3
---@overload fun(): Behavior.SharedVector3
---@overload fun(value: Engine.Vector3): Behavior.SharedVector3
Behavior.SharedVector3 = {}

---@class Behavior.SharedGameObject: Behavior.SharedVariable
---@field Value Engine.GameObject
---@overload fun(): Behavior.SharedGameObject
---@overload fun(value: Engine.GameObject): Behavior.SharedGameObject
Behavior.SharedGameObject = {}

---@class Behavior.SharedGameObjectList: Behavior.SharedVariable
---@field Value Engine.GameObject[]
---@overload fun(): Behavior.SharedGameObjectList
---@overload fun(value: Engine.GameObject[]): Behavior.SharedGameObjectList
Behavior.SharedGameObjectList = {}

---@class Behavior.SharedIntList: Behavior.SharedVariable
---@field Value integer[]
---@overload fun(): Behavior.SharedIntList
---@overload fun(value: integer[]): Behavior.SharedIntList
Behavior.SharedIntList = {}

---@class Behavior.SharedStringList: Behavior.SharedVariable
---@field Value string[]
---@overload fun(): Behavior.SharedStringList
---@overload fun(value: string[]): Behavior.SharedStringList
Behavior.SharedStringList = {}

---@class Behavior.SharedObject: Behavior.SharedVariable
---@field Value any
---@overload fun(): Behavior.SharedObject
---@overload fun(value: any): Behavior.SharedObject
Behavior.SharedObject = {}

---@class Behavior.GlobalVariables: Reflect.Object
---@field Instance Behavior.GlobalVariables
---@field GetVariable fun(self: Behavior.GlobalVariables, name: string): Behavior.SharedVariable
---@field SetVariable fun(self: Behavior.GlobalVariables, variable: Behavior.SharedVariable)
---@field SetVariableInt fun(self: Behavior.GlobalVariables, key: string, value: integer)
---@field SetVariableIntList fun(self: Behavior.GlobalVariables, key: string, value: integer[])
---@field SetVariableFloat fun(self: Behavior.GlobalVariables, key: string, value: number)
Behavior.GlobalVariables = {}

---@class Behavior.ExternalBehavior: Engine.Object
---@field BehaviorName string
Behavior.ExternalBehavior = {}

---@class Behavior.BehaviorTree: Engine.MonoBehaviour
---@field BehaviorName string
---@field ExternalBehavior Behavior.ExternalBehavior
---@field Group integer
---@field StartWhenEnabled boolean
---@field PauseWhenDisabled boolean
---@field IsPaused boolean
---@field EnableBehavior fun(self: Behavior.BehaviorTree)
---@field DisableBehavior fun(self: Behavior.BehaviorTree, pause?: boolean) # pause = false
---@field Start fun(self: Behavior.BehaviorTree)
---@field Restart fun(self: Behavior.BehaviorTree)
---@field GetVariable fun(self: Behavior.BehaviorTree, name: string): Behavior.SharedVariable
---@field SetVariable fun(self: Behavior.BehaviorTree, name: string, variable: Behavior.SharedVariable)
---@field SetVariableValue fun(self: Behavior.BehaviorTree, name: string, value: any)
---@field GetAllVariables fun(self: Behavior.BehaviorTree): Behavior.SharedVariable[]
---@field SendEvent (fun(self: Behavior.BehaviorTree, name: string))|(fun(self: Behavior.BehaviorTree, name: string, arg1: any))|(fun(self: Behavior.BehaviorTree, name: string, arg1: any, arg2: any))|(fun(self: Behavior.BehaviorTree, name: string, arg1: any, arg2: any, arg3: any))
---@field RegisterEvent fun(self: Behavior.BehaviorTree, name: string, argumentCount: integer, handler: fun())
---@field UnregisterEvent fun(self: Behavior.BehaviorTree, name: string, argumentCount: integer, handler: fun())
---@field SetVariableGameObject fun(self: Behavior.BehaviorTree, key: string, value: Engine.GameObject)
---@field SetVariableGameObjectList fun(self: Behavior.BehaviorTree, key: string, value: Engine.GameObject[])
---@field SetVariableEntityData fun(self: Behavior.BehaviorTree, key: string, value: Game.Runtime.EntityData)
---@field SetVariableEntityDataList fun(self: Behavior.BehaviorTree, key: string, value: Game.Runtime.EntityData[])
---@field SetVariableString fun(self: Behavior.BehaviorTree, key: string, value: string)
---@field SetVariableStringList fun(self: Behavior.BehaviorTree, key: string, value: string[])
---@field SetVariableInt fun(self: Behavior.BehaviorTree, key: string, value: integer)
---@field SetVariableIntList fun(self: Behavior.BehaviorTree, key: string, value: integer[])
---@field SetVariableFloat fun(self: Behavior.BehaviorTree, key: string, value: number)
---@field SetVariableBool fun(self: Behavior.BehaviorTree, key: string, value: boolean)
---@field SetVariableVector3 fun(self: Behavior.BehaviorTree, key: string, value: Engine.Vector3)
---@field SetVariableUserData fun(self: Behavior.BehaviorTree, key: string, value: any)
---@field SetVariableBehaviorData fun(self: Behavior.BehaviorTree, key: string, value: Game.Runtime.BehaviorData)
---@field SetVariableBehaviorDataList fun(self: Behavior.BehaviorTree, key: string, value: Game.Runtime.BehaviorData[])
---@field SetVariableSkillResultList fun(self: Behavior.BehaviorTree, key: string, value: Game.Runtime.BaseSkillResult[])
---@field GetVariableInt fun(self: Behavior.BehaviorTree, key: string): integer
---@field GetVariableBool fun(self: Behavior.BehaviorTree, key: string): boolean
---@field GetVariableVector3 fun(self: Behavior.BehaviorTree, key: string): Engine.Vector3
---@field RegisterOnEvent fun(self: Behavior.BehaviorTree, name: string, handler: fun())
---@field RegisterOnEventTwo fun(self: Behavior.BehaviorTree, name: string, handler: fun())
---@field UnRegisterOnEvent fun(self: Behavior.BehaviorTree, name: string, handler: fun())
---@field SendObjectEvent fun(self: Behavior.BehaviorTree, name: string, argument: any)
---@field MergeVariables fun(self: Behavior.BehaviorTree, other: Behavior.BehaviorTree)
Behavior.BehaviorTree = {}

---@class Behavior.BehaviorManager: Reflect.Object
---@field instance Behavior.BehaviorManager
---@field BehaviorTrees fun(self: Behavior.BehaviorManager): Behavior.BehaviorTree[]
---@field PauseBehaviorAllTrees fun(self: Behavior.BehaviorManager, IsPause: boolean)
Behavior.BehaviorManager = {}

---@class Game.Runtime.AssetUtility
---@field GetModelsPath fun(assetName: string): string
---@field GetEffectPath fun(assetName: string): string
---@field GetLuaScriptsPath fun(assetName: string): string
---@field GetUIPath fun(assetName: string): string
---@field GetScenePath fun(assetName: string): string
---@field GetNativeUIPath fun(assetName: string): string
---@field GetDictionaryPath fun(assetName: string): string
---@field GetSoundPath fun(assetName: string): string
---@field GetCameraPath fun(assetName: string): string
---@field GetLightPath fun(assetName: string): string
---@field GetBehaviorPath fun(assetName: string): string
---@field GetPreloadFileListPath fun(): string
---@field GetVideoPath fun(assetName: string): string
---@field GetDeVideoPath fun(assetName: string): string
---@field GetTexturePath fun(assetName: string): string
---@field GetPortraitPath fun(assetName: string): string
---@field CleanUTF8Bom fun(bytes: string): string
---@field SaveFile fun(name: string, text: string)
---@field CalcAngle fun(from_: Engine.Vector3, to_: Engine.Vector3): Engine.Vector3
---@field GetSurpluslList fun(path: string, list: string[], filename: string): string[]
Game.Runtime.AssetUtility = {}

---@class Game.Runtime.MathUtillty
---@field GetSizeString fun(TotalLength: number): string
---@field GetRandomString fun(length: integer, useNum: boolean, useLow: boolean, useUpp: boolean, useSpe: boolean, custom: string): string
---@field GetDirectionPoint fun(startPoint: Engine.Vector3, angle: Engine.Vector3, dis: number): Engine.Vector3
---@field GetDirectionDistance fun(transform: Engine.Transform, direction: Engine.Vector3, distance: number): Engine.Vector3
Game.Runtime.MathUtillty = {}

---@class Game.Runtime.StringUtility
---@field GetStringLength fun(str: string): integer
---@field GetOneChar fun(str: string, index: integer): integer
---@field CheckStringTypeByUnicode fun(chr: integer, u_start: integer, u_end: integer): boolean
---@field GetSubString fun(src: string, start_index: integer, length: integer): string
Game.Runtime.StringUtility = {}

---@class Game.Runtime.XMLUtility
---@field Serialize (fun(record: any): string)|(fun(dictionary: Game.Runtime.StringInfos[]): string)
---@field UnSerialize fun(xmlString: string): any
Game.Runtime.XMLUtility = {}

---@class Game.Runtime.StringItem: Reflect.RefCounted
---@field ID string
---@field text string
---@overload fun(): Game.Runtime.StringItem
Game.Runtime.StringItem = {}

---@class Game.Runtime.StringInfos: Reflect.RefCounted
---@field key string
---@field value Game.Runtime.StringItem[]
---@overload fun(): Game.Runtime.StringInfos
Game.Runtime.StringInfos = {}

---@class Game.Runtime.LocalizationData
---@field dictionaryPath string
---@field GetData fun(xml: string): Game.Runtime.StringInfos[]
Game.Runtime.LocalizationData = {}

---@class Game.Runtime.LocalizationHelper: Framework.DefaultLocalizationHelper
Game.Runtime.LocalizationHelper = {}

---@class Game.Runtime.YieldHelper
---@field Enable boolean
---@field useCount integer
---@field EndOfFrame Engine.WaitForEndOfFrame
---@field FixUpdate Engine.WaitForFixedUpdate
---@field GetWaitForSeconds fun(second: number): Engine.WaitForSeconds
---@field ClearWaitForSeconds fun()
Game.Runtime.YieldHelper = {}

---@class Game.Runtime.LogHelper: Framework.ILogHelper
---@field Log fun(self: Game.Runtime.LogHelper, level: Framework.GameFrameworkLogLevel, message: string)
---@overload fun(): Game.Runtime.LogHelper
Game.Runtime.LogHelper = {}

---@class Game.Runtime.JsonHelper: Framework.IJsonHelper
---@field ToJson fun(self: Game.Runtime.JsonHelper, obj: any): string
---@field ToObject fun(self: Game.Runtime.JsonHelper, objectType: any, json: string): any
---@overload fun(): Game.Runtime.JsonHelper
Game.Runtime.JsonHelper = {}

---@class Game.Runtime.ClientApp: Engine.MonoBehaviour
---@field SystemScreenBrightness number
---@field scaleWidth integer
---@field scaleHeight integer
---@field LoadingModel Engine.ObjectTemplate
---@field runPlatform string
---@field CheckVersionUrl string
---@field Version string
---@field GenericVersion string
---@field touchTarget UIKit.GObject
---@field Base Framework.BaseComponent
---@field DataNode Framework.GameFrameworkComponent
---@field DataTable Framework.GameFrameworkComponent
---@field Debugger Framework.GameFrameworkComponent
---@field Download Framework.DownloadComponent
---@field Entity Framework.GameFrameworkComponent
---@field Event Framework.EventComponent
---@field Fsm Framework.FsmComponent
---@field Localization Framework.LocalizationComponent
---@field Network Framework.NetworkComponent
---@field ObjectPool Framework.GameFrameworkComponent
---@field Procedure Framework.ProcedureComponent
---@field Resource Framework.ResourceComponent
---@field Scene Framework.SceneComponent
---@field Setting Framework.SettingComponent
---@field Sound Framework.SoundComponent
---@field UI Framework.GameFrameworkComponent
---@field WebRequest Framework.WebRequestComponent
---@field Lua Game.Runtime.LuaComponent
---@field UINative Game.Runtime.UINativeComponent
---@field Timer Game.Runtime.TimerComponent
---@field UIPackage Game.Runtime.UIPackageManager
---@field PreLoad Game.Runtime.PreLoadComponent
---@field QualitySetting Framework.GameFrameworkComponent
---@field BehaviorAsset Game.Runtime.BehaviorAsset
---@field SDK Game.Runtime.SDKComponent
---@field GEffect Game.Runtime.GlobalEffect
---@field setDesignContentScale fun()
---@field Quit fun()
---@field SetApplicationBrightnessTo fun(self: Game.Runtime.ClientApp, Brightness: number)
Game.Runtime.ClientApp = {}

---@class Game.Runtime.ProcedureBase: Framework.ProcedureBase
---@field UseNative boolean
Game.Runtime.ProcedureBase = {}

---@class Game.Runtime.ProcedureTest: Game.Runtime.ProcedureBase
Game.Runtime.ProcedureTest = {}

---@class Game.Runtime.SDKHelperBase: Engine.MonoBehaviour
---@field SDKName string
---@field Initialized fun(self: Game.Runtime.SDKHelperBase, onSuccess: fun(p1: any), onFail: fun(p1: any))
---@field SetCallBack fun(self: Game.Runtime.SDKHelperBase, eventName: string, callback: fun(p1: any)): boolean
---@field RemoveCallBack fun(self: Game.Runtime.SDKHelperBase, eventName: string): boolean
---@field GetCallBack fun(self: Game.Runtime.SDKHelperBase, eventName: string): fun(p1: any)
---@field IsInitialized fun(self: Game.Runtime.SDKHelperBase): boolean
---@field Call fun(self: Game.Runtime.SDKHelperBase, funcName: string, json: string): any
---@field getFreeDiskSpace fun(self: Game.Runtime.SDKHelperBase): integer
---@field getIPv6 fun(self: Game.Runtime.SDKHelperBase, host: string, port: string): string
---@field Exit fun(self: Game.Runtime.SDKHelperBase)
Game.Runtime.SDKHelperBase = {}

---@class Game.Runtime.DefaultSDKHelper: Game.Runtime.SDKHelperBase
Game.Runtime.DefaultSDKHelper = {}

---@class Game.Runtime.SDKComponent: Framework.GameFrameworkComponent
---@field m_SDKHelperTypeName string
---@field SDKName string
---@field Initialized fun(self: Game.Runtime.SDKComponent, onSuccess: fun(p1: any), onFail: fun(p1: any))
---@field Call fun(self: Game.Runtime.SDKComponent, funname: string, json: string): any
---@field GetFreeDiskSpace fun(self: Game.Runtime.SDKComponent): integer
---@field GetIPv6 fun(self: Game.Runtime.SDKComponent, ip: string, port: string): string
---@field SetCallBack fun(self: Game.Runtime.SDKComponent, eventName: string, callback: fun(p1: any)): boolean
---@field RemoveCallBack fun(self: Game.Runtime.SDKComponent, eventName: string): boolean
---@field Exit fun(self: Game.Runtime.SDKComponent)
Game.Runtime.SDKComponent = {}

---@enum OrvoSDK.RequestCode
OrvoSDK.RequestCode = {
  Init = 0,
  Login = 1,
  TrackingData = 3,
  Exit = 4,
  Execute = 5,
  LogOut = 6,
}

---@class OrvoSDK.OrvoResultMsg: Reflect.RefCounted
---@field requestCode integer
---@field ResultCode integer
---@field data string
---@overload fun(): OrvoSDK.OrvoResultMsg
OrvoSDK.OrvoResultMsg = {}

---@class OrvoSDK.OrvoAccountInfo: Reflect.RefCounted
---@field uid string
---@field token string
---@overload fun(): OrvoSDK.OrvoAccountInfo
OrvoSDK.OrvoAccountInfo = {}

---@class OrvoSDK.OrvoSdkHelper: Engine.MonoBehaviour
---@field GetInstance fun(): OrvoSDK.OrvoSdkHelper
---@field Init fun(self: OrvoSDK.OrvoSdkHelper, appid: string, appkey: string, action: fun(p1: integer))
---@field Login fun(self: OrvoSDK.OrvoSdkHelper, action: fun(p1: integer, p2: OrvoSDK.OrvoAccountInfo))
---@field Logout fun(self: OrvoSDK.OrvoSdkHelper, action: fun(p1: integer))
---@field SetUserData fun(self: OrvoSDK.OrvoSdkHelper, data: string)
---@field SetUserProperty fun(self: OrvoSDK.OrvoSdkHelper, key: string, value: string)
---@field TrackingData fun(self: OrvoSDK.OrvoSdkHelper, value: string)
---@field Execute fun(self: OrvoSDK.OrvoSdkHelper, value: string, action: fun(p1: integer, p2: string))
---@field Exit fun(self: OrvoSDK.OrvoSdkHelper, action: fun(p1: integer))
---@field handleResult fun(self: OrvoSDK.OrvoSdkHelper, json: string)
OrvoSDK.OrvoSdkHelper = {}

---@class Game.Runtime.CryptUtility
---@field NetMsgPassWord string
---@field ABPassWord string
---@field LuaHeadName string
---@field AESEncrypt fun(toEncryptArray: string, password: string): string
---@field AESDecrypt fun(toEncryptArray: string, password: string): string
---@field EnMD5 fun(text: string): string
---@field EncryptLuaScripts fun(bytes: string): string
---@field DecryptLuaScripts fun(bytes: string): string
Game.Runtime.CryptUtility = {}

---@class Game.Runtime.LuaEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field LuaEventID integer
---@field UserData any
---@field Acquire fun(): Game.Runtime.LuaEventArgs
Game.Runtime.LuaEventArgs = {}

---@class Game.Runtime.LuaInitCompleteEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Acquire fun(): Game.Runtime.LuaInitCompleteEventArgs
Game.Runtime.LuaInitCompleteEventArgs = {}

---@class Game.Runtime.LuaInitProgressEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Progress integer
---@field Acquire fun(): Game.Runtime.LuaInitProgressEventArgs
---@field Fill fun(self: Game.Runtime.LuaInitProgressEventArgs, progress: integer): Game.Runtime.LuaInitProgressEventArgs
Game.Runtime.LuaInitProgressEventArgs = {}

---@class Game.Runtime.LuaLoadScriptsCompleteEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Progress integer
---@field MaxProgress integer
---@field Acquire fun(): Game.Runtime.LuaLoadScriptsCompleteEventArgs
---@field Fill fun(self: Game.Runtime.LuaLoadScriptsCompleteEventArgs, progress: integer, maxProgress: integer): Game.Runtime.LuaLoadScriptsCompleteEventArgs
Game.Runtime.LuaLoadScriptsCompleteEventArgs = {}

---@class Game.Runtime.LuaLoadScriptsAllCompleteEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Progress integer
---@field Acquire fun(): Game.Runtime.LuaLoadScriptsAllCompleteEventArgs
---@field Fill fun(self: Game.Runtime.LuaLoadScriptsAllCompleteEventArgs): Game.Runtime.LuaLoadScriptsAllCompleteEventArgs
Game.Runtime.LuaLoadScriptsAllCompleteEventArgs = {}

---@class Game.Runtime.LuaComponent: Framework.GameFrameworkComponent
---@field m_LastOperationElapse number
---@field m_UnloadUnusedAssetsInterval number
---@field Memroy integer
---@field Env any
---@field InitLua fun(self: Game.Runtime.LuaComponent)
---@field AddScripts fun(self: Game.Runtime.LuaComponent, AssetName: string, bytes: string)
---@field GetScripts fun(self: Game.Runtime.LuaComponent, fn: string): string
---@field StartLua fun(self: Game.Runtime.LuaComponent, fileName: string)
---@field Subscribe fun(self: Game.Runtime.LuaComponent, EventID: integer, handler: fun())
---@field UnSubscribe fun(self: Game.Runtime.LuaComponent, EventID: integer, handler: fun())
---@field Fire fun(self: Game.Runtime.LuaComponent, EventId: integer, UserData: any)
---@field NewClassObj fun(self: Game.Runtime.LuaComponent, fn: string): any
Game.Runtime.LuaComponent = {}

---@class Game.Runtime.PreLoadCompleteEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Progress integer
---@field MaxProgress integer
---@field AssetName string
---@field Asset Engine.Object
---@field Acquire fun(): Game.Runtime.PreLoadCompleteEventArgs
---@field Fill fun(self: Game.Runtime.PreLoadCompleteEventArgs, progress: integer, maxProgress: integer, assetName: string, asset: Engine.Object): Game.Runtime.PreLoadCompleteEventArgs
Game.Runtime.PreLoadCompleteEventArgs = {}

---@class Game.Runtime.PreLoadAllCompleteEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Progress integer
---@field Acquire fun(): Game.Runtime.PreLoadAllCompleteEventArgs
---@field Fill fun(self: Game.Runtime.PreLoadAllCompleteEventArgs): Game.Runtime.PreLoadAllCompleteEventArgs
Game.Runtime.PreLoadAllCompleteEventArgs = {}

---@class Game.Runtime.PreLoadComponent: Framework.GameFrameworkComponent
---@field LoadProgressCount integer
---@field MaxLoadProgressCount integer
---@field State integer
---@field AddPreLoad fun(self: Game.Runtime.PreLoadComponent, AssetPathName: string)
---@field StartPreLoad fun(self: Game.Runtime.PreLoadComponent)
---@field GetAsset fun(self: Game.Runtime.PreLoadComponent, assetName: string): Engine.Object
---@field UnLoadAsset fun(self: Game.Runtime.PreLoadComponent, assetName: string)
Game.Runtime.PreLoadComponent = {}

---@class Game.Runtime.ProcedureLua: Game.Runtime.ProcedureBase
---@field isDone boolean
Game.Runtime.ProcedureLua = {}

---@class Game.Runtime.ProcedurePCLua: Game.Runtime.ProcedureBase
---@field isDone boolean
Game.Runtime.ProcedurePCLua = {}

---@class Game.Runtime.PacketHeader: Framework.PacketHeader
---@field PacketLength integer
Game.Runtime.PacketHeader = {}

---@class Game.Runtime.JsonPacket: Framework.Packet
---@field JsonData string
Game.Runtime.JsonPacket = {}

---@class Game.Runtime.BytesPacket: Framework.Packet
---@field bytes string
---@overload fun(): Game.Runtime.BytesPacket
Game.Runtime.BytesPacket = {}

---@class Game.Runtime.JsonPacketHandler: Framework.IPacketHandler
Game.Runtime.JsonPacketHandler = {}

---@class Game.Runtime.NetworkChannelHelper: Framework.INetworkChannelHelper
---@field m_NetworkChannel Framework.NetworkChannel
---@overload fun(): Game.Runtime.NetworkChannelHelper
Game.Runtime.NetworkChannelHelper = {}

---@class Game.Runtime.NetworkChannelExtension
---@field SendMessage fun(channel: Framework.NetworkChannel, jsonStr: string)
Game.Runtime.NetworkChannelExtension = {}

---@class Game.Runtime.ShaderParms
---@field BLOOM_OFFSETS integer
---@field BLOOM_TEX integer
---@field MOVIE_BORDER_MIN integer
---@field MOVIE_BORDER_MAX integer
---@field MOVIE_BORDER_CENTER integer
---@field BLOOM_STRENGTH integer
---@field TOON_MAPPING_INTENSITY integer
---@field TOON_MAPPING_AVGINTENSITY integer
---@field DARK_POWER integer
---@field DARK_BLEND_TEX integer
---@field BLOOM_MIX integer
---@field OUT_LINE_COLOR integer
---@field HOME_ALPHA integer
---@field HOME_THRESHOLD integer
---@field TOON_PERCENT integer
---@field TOON_SOURCE_TEXTURE integer
---@field TOON_UP_OFFSET integer
---@field TOON_DOWN_OFFSET integer
---@field ROLE_DARK_COLOR integer
---@field ROLE_DARK_CONTRAST integer
Game.Runtime.ShaderParms = {}

---@class Game.Runtime.MaterialPropertyToShader: Reflect.RefCounted
---@field CheckRender fun(self: Game.Runtime.MaterialPropertyToShader): boolean
---@field HasProperty fun(self: Game.Runtime.MaterialPropertyToShader, name: string): boolean
---@field SetFloat fun(self: Game.Runtime.MaterialPropertyToShader, name: string, value: number)
---@field SetColor (fun(self: Game.Runtime.MaterialPropertyToShader, name: string, colour: Engine.Color))|(fun(self: Game.Runtime.MaterialPropertyToShader, name: string, r: number, g: number, b: number, a?: number)) # a = 1
---@field Clear fun(self: Game.Runtime.MaterialPropertyToShader)
---@overload fun(render: Engine.Renderer): Game.Runtime.MaterialPropertyToShader
Game.Runtime.MaterialPropertyToShader = {}

---@class Game.Runtime.HurtBone: Engine.MonoBehaviour
---@field baseTransform Engine.Transform
---@field m_LastRot Engine.Quaternion
---@field speed number
---@field angelDrag number
---@field angelMax number
---@field Hurt fun(self: Game.Runtime.HurtBone)
---@field Reset fun(self: Game.Runtime.HurtBone)
Game.Runtime.HurtBone = {}

---@class Game.Runtime.PlaySound: Engine.MonoBehaviour
---@field AudioName string
---@field Group string
---@field DeleyTime number
---@field IsLoop boolean
---@field Is3d boolean
---@field MaxDistance number
---@field IsBindEntity boolean
---@field id integer
Game.Runtime.PlaySound = {}

---@class Game.Runtime.ColorUtility
---@field HexToColor fun(hex: string): Engine.Color
---@field ParticleColor fun(go: Engine.GameObject, hex: string)
Game.Runtime.ColorUtility = {}

---@class Game.Runtime.ParticleUtility
---@field ParticleSystemLength fun(from: Engine.Transform): number
Game.Runtime.ParticleUtility = {}

---@class Game.Runtime.ParticleBornControl: Engine.MonoBehaviour
---@field material Engine.Material
---@field duraction number
---@field delay number
---@field time number
---@field time_delay number
---@field ID integer
Game.Runtime.ParticleBornControl = {}

---@class Game.Runtime.TweenUtility
---@field TweenFloatValue fun(startValue: number, update: fun(p1: any), EndValue: number, time: number, complete?: fun()): Tween.Tweener # complete = nil
---@field TweenVector3Value fun(startValue: Engine.Vector3, update: fun(p1: any), EndValue: Engine.Vector3, time: number, complete?: fun()): Tween.Tweener # complete = nil
---@field TweenIntValue fun(startValue: integer, update: fun(p1: any), EndValue: integer, time: number, complete?: fun()): Tween.Tweener # complete = nil
---@field TweenMove fun(transform: Engine.Transform, update: fun(p1: any), TargetPos: Engine.Vector3, duration: number, complete?: fun()): Tween.Tweener # complete = nil
---@field ChangeTweenMove fun(tween: Tween.Tweener, TargetPos: Engine.Vector3, duration: number)
Game.Runtime.TweenUtility = {}

---@class Game.Runtime.HurtText: Engine.MonoBehaviour
---@field start Engine.Vector3
---@field end Engine.Vector3
---@field flySpeed number
---@field flySpeed2 number
---@field fSize integer
---@field camera Engine.Camera
---@field tMesh Engine.TextMesh
Game.Runtime.HurtText = {}

---@class Game.Runtime.EmitComponent: UIKit.GComponent
---@field SetHurt fun(self: Game.Runtime.EmitComponent, owner: Engine.Transform, type: integer, hurt: string, critical?: boolean) # critical = false
Game.Runtime.EmitComponent = {}

---@class Game.Runtime.EmitManager: Framework.GameFrameworkComponent
---@field inst Game.Runtime.EmitManager
---@field fontDic table<string, any>
---@field view UIKit.GComponent
---@field FontSize integer
---@field SetFont fun(type: integer, FontName: string)
---@field Emit fun(self: Game.Runtime.EmitManager, owner: Engine.Transform, type: integer, hurt: string, critical?: boolean) # critical = false
---@field ReturnComponent fun(self: Game.Runtime.EmitManager, com: Game.Runtime.EmitComponent)
Game.Runtime.EmitManager = {}

---@class Game.Runtime.GlobalEffect: Framework.GameFrameworkComponent
---@field poolCount integer
---@field instance Engine.ObjectTemplate
---@field PlayEffect fun(self: Game.Runtime.GlobalEffect, worldPos: Engine.Vector3)
Game.Runtime.GlobalEffect = {}

---@class Game.Runtime.WebRequestEvent: Reflect.RefCounted
---@field OnStart fun(p1: integer)
---@field OnSuccess fun(p1: integer, p2: string)
---@field OnFailure fun(p1: integer, p2: string)
---@overload fun(): Game.Runtime.WebRequestEvent
Game.Runtime.WebRequestEvent = {}

---@class Game.Runtime.WebRequestEventRegister: Engine.MonoBehaviour
Game.Runtime.WebRequestEventRegister = {}

---@class Game.Runtime.BaseWraper: Engine.MonoBehaviour
Game.Runtime.BaseWraper = {}

---@class Game.Runtime.GameObjectWraper: Game.Runtime.BaseWraper
---@field Position Engine.Vector3
---@field LocalPosition Engine.Vector3
---@field LocalScale Engine.Vector3
---@field Rotation Engine.Quaternion
---@field LocalRotation Engine.Quaternion
---@field ActiveInHierarchy boolean
---@field ActiveSelf boolean
---@field Name string
---@field Tag string
---@field ChildCount integer
---@field Parent Game.Runtime.GameObjectWraper
---@field SetActive fun(self: Game.Runtime.GameObjectWraper, isactive: boolean)
---@field ChangeLayer fun(self: Game.Runtime.GameObjectWraper, layer: integer, IsAll: boolean)
---@field GetLayerName fun(self: Game.Runtime.GameObjectWraper): string
---@field GetChild fun(self: Game.Runtime.GameObjectWraper, index: integer): Game.Runtime.GameObjectWraper
---@field Find fun(self: Game.Runtime.GameObjectWraper, name: string): Game.Runtime.GameObjectWraper
---@field SetParent fun(self: Game.Runtime.GameObjectWraper, Parent: Game.Runtime.GameObjectWraper, worldPositionStays: boolean)
---@field AddChild fun(self: Game.Runtime.GameObjectWraper, wraper: Game.Runtime.GameObjectWraper)
---@field LookAt fun(self: Game.Runtime.GameObjectWraper, target_pos: Engine.Vector3)
---@field Destroy fun(self: Game.Runtime.GameObjectWraper)
---@field DestroyImmediate fun(self: Game.Runtime.GameObjectWraper)
---@field SendMessage fun(self: Game.Runtime.GameObjectWraper, funcname: string)
---@field AddOnlyComponent fun(self: Game.Runtime.GameObjectWraper, type?: string) # type = ""
---@field GetWraper fun(self: Game.Runtime.GameObjectWraper, go: Engine.GameObject): Game.Runtime.GameObjectWraper
---@field FindName fun(type: string, name: string): Game.Runtime.GameObjectWraper
Game.Runtime.GameObjectWraper = {}

---@class Game.Runtime.UnityExtension
---@field IsNull fun(go: Engine.GameObject): boolean
Game.Runtime.UnityExtension = {}

---@class Game.Runtime.AnimationCallBack: Engine.MonoBehaviour
---@field animStartCallback fun(p1: Engine.GameObject, p2: string)
---@field OnAnimStart fun(self: Game.Runtime.AnimationCallBack, anim: string)
---@field AnimeCallBack fun(self: Game.Runtime.AnimationCallBack, state: string)
---@field AniemCallBack fun(self: Game.Runtime.AnimationCallBack, state: string)
Game.Runtime.AnimationCallBack = {}

---@class Game.Runtime.ActiveRePlayAnim: Engine.MonoBehaviour
---@field first_animationName string
Game.Runtime.ActiveRePlayAnim = {}

---@class Game.Runtime.SoundExtension
Game.Runtime.SoundExtension = {}

---@class Game.Runtime.EntityLuaData: Reflect.RefCounted
---@field fn string
---@field userData any
---@overload fun(fn: string): Game.Runtime.EntityLuaData
---@overload fun(fn: string, userData: any): Game.Runtime.EntityLuaData
Game.Runtime.EntityLuaData = {}

---@class Game.Runtime.BecameEvent: Engine.MonoBehaviour
---@field IsBecameVisible boolean
Game.Runtime.BecameEvent = {}

---@class Game.Runtime.EntityLogic: Framework.EntityLogic
---@field IsBecameVisible boolean
---@field DrawDis number
---@field FireEvent fun(self: Game.Runtime.EntityLogic, eventName: string, args?: any): any # args = nil
---@field CreateTimer fun(self: Game.Runtime.EntityLogic, deley: integer, cycle: integer, handler: fun(p1: integer): boolean): integer
---@field DeleteTimer fun(self: Game.Runtime.EntityLogic, id: integer)
---@field SetCustomData fun(self: Game.Runtime.EntityLogic, key: string, data: any)
---@field GetCustomData fun(self: Game.Runtime.EntityLogic, key: string): any
---@field PlayFadeAway fun(self: Game.Runtime.EntityLogic, action?: fun()) # action = nil
---@field ResetFadeAway fun(self: Game.Runtime.EntityLogic)
---@field PlayhurtBones fun(self: Game.Runtime.EntityLogic)
---@field ResethurtBones fun(self: Game.Runtime.EntityLogic)
---@field GetCurrentAnimState fun(self: Game.Runtime.EntityLogic): string
---@field GetOrAddBehavior fun(self: Game.Runtime.EntityLogic, id: integer, AssetName: string): Behavior.BehaviorTree
---@field GetBehavior fun(self: Game.Runtime.EntityLogic, id: integer): Behavior.BehaviorTree
---@field PauseBehavior fun(self: Game.Runtime.EntityLogic, IsPause: boolean)
Game.Runtime.EntityLogic = {}

---@class Game.Runtime.DefaultEntityLogic: Framework.EntityLogic
---@field AttachEntity (fun(self: Game.Runtime.DefaultEntityLogic, EffectAssetName: string, group: string, childName: string): integer)|(fun(self: Game.Runtime.DefaultEntityLogic, EffectAssetName: string, group: string, childName: string, Layer: integer): integer)
Game.Runtime.DefaultEntityLogic = {}

---@class Game.Runtime.EntityExtension: Reflect.Object
---@field ComparisonID fun(id: integer, toid: integer): boolean
---@field GetID fun(id: integer): integer
Game.Runtime.EntityExtension = {}

---@class Game.Runtime.TimerComponent: Framework.GameFrameworkComponent
---@field tiemrCount integer
---@field Add fun(self: Game.Runtime.TimerComponent, delay: integer, cycle: integer, handler: fun(p1: integer): boolean): integer
---@field Delete fun(self: Game.Runtime.TimerComponent, id: integer)
---@field AddUnscaled fun(self: Game.Runtime.TimerComponent, delay: integer, cycle: integer, handler: fun(p1: integer): boolean): integer
---@field DeleteUnscaled fun(self: Game.Runtime.TimerComponent, id: integer)
Game.Runtime.TimerComponent = {}

---@class Game.Runtime.SceneLuaData: Reflect.RefCounted
---@field fn string
---@field userData any
---@overload fun(): Game.Runtime.SceneLuaData
---@overload fun(fn: string): Game.Runtime.SceneLuaData
---@overload fun(fn: string, userData: any): Game.Runtime.SceneLuaData
Game.Runtime.SceneLuaData = {}

---@class Game.Runtime.SceneLoadEvent: Reflect.RefCounted
---@field userData any
---@field Success fun(p1: string, p2: number, p3: any)
---@field Update fun(p1: string, p2: number, p3: any)
---@field Failure fun(p1: string, p2: string, p3: any)
---@overload fun(): Game.Runtime.SceneLoadEvent
Game.Runtime.SceneLoadEvent = {}

---@class Game.Runtime.SceneLogic: Engine.MonoBehaviour
---@field IsEnter boolean
---@field HitLayer integer
---@field UserData any
---@field SceneAssetName string
---@field SceneLuaData Game.Runtime.SceneLuaData
---@field Scene Engine.Scene
---@field SceneName string
---@field IsActive boolean
---@field IsPause boolean
---@field Pause fun(self: Game.Runtime.SceneLogic, pause: boolean)
---@field CreateTimer fun(self: Game.Runtime.SceneLogic, deley: integer, cycle: integer, callback: fun(p1: integer): boolean): integer
---@field DeleteTimer fun(self: Game.Runtime.SceneLogic, id: integer)
---@field FindName fun(self: Game.Runtime.SceneLogic, name: string): Engine.GameObject
---@field FindTag fun(self: Game.Runtime.SceneLogic, TagName: string, includeInactive: boolean): Engine.GameObject[]
Game.Runtime.SceneLogic = {}

---@class Game.Runtime.SceneLoadEventRegister: Engine.MonoBehaviour
Game.Runtime.SceneLoadEventRegister = {}

---@class Game.Runtime.SceneExtension
---@field ActiveScenePath string
---@field activeSceneChanged fun(current: Engine.Scene, next: Engine.Scene)
Game.Runtime.SceneExtension = {}

---@class Game.Runtime.BehaviorData: Reflect.RefCounted
---@field Behavior any
---@field BehaviorName string
---@field Group integer
---@overload fun(): Game.Runtime.BehaviorData
---@overload fun(Behavior: any, BehaviorName: string): Game.Runtime.BehaviorData
---@overload fun(Behavior: any, BehaviorName: string, Group: integer): Game.Runtime.BehaviorData
Game.Runtime.BehaviorData = {}

---@class Game.Runtime.PropertyData: Reflect.RefCounted
---@field AD Behavior.SharedFloat
---@field AP number
---@field PDF number
---@field MDF number
---@field HP number
---@field MP number
---@field CritRate number
---@field LCritRate number
---@field TrueDamage number
---@field DodgeRate number
---@field HitRate number
---@field CDamage number
---@overload fun(): Game.Runtime.PropertyData
Game.Runtime.PropertyData = {}

---@class Game.Runtime.EffectData: Reflect.RefCounted
---@field EffectAssetName string
---@field GroupName string
---@overload fun(): Game.Runtime.EffectData
---@overload fun(EffectAssetName: string): Game.Runtime.EffectData
Game.Runtime.EffectData = {}

---@class Game.Runtime.UserData: Reflect.RefCounted
---@field id integer
---@field value any
---@overload fun(): Game.Runtime.UserData
Game.Runtime.UserData = {}

---@class Game.Runtime.EntityData: Reflect.RefCounted
---@field AssetName string
---@field fn string
---@field id integer
---@field UserData any
---@field GroupName string
---@overload fun(): Game.Runtime.EntityData
---@overload fun(AssetName: string, GroupName: string, fn: string, userData: any): Game.Runtime.EntityData
Game.Runtime.EntityData = {}

---@enum Game.Runtime.ResultType
Game.Runtime.ResultType = {
  Damage = 0,
  Anger = 1,
  State = 2,
  BuffAddOrRemove = 3,
  BuffResult = 4,
}

---@class Game.Runtime.BaseSkillResult: Reflect.RefCounted
---@field pid integer
---@field resultType Game.Runtime.ResultType
---@field targetEffect Game.Runtime.EntityData
---@field asDamage Game.Runtime.DamageSkillResult
---@field asAnger Game.Runtime.AngerSkillResult
---@field asState Game.Runtime.StateSkillResult
---@field asBuff Game.Runtime.BuffAddOrRemoveSkillResult
---@overload fun(): Game.Runtime.BaseSkillResult
Game.Runtime.BaseSkillResult = {}

---@class Game.Runtime.SharedBehaviorData: Behavior.SharedVariable
---@field Value Game.Runtime.BehaviorData
---@overload fun(): Game.Runtime.SharedBehaviorData
---@overload fun(value: Game.Runtime.BehaviorData): Game.Runtime.SharedBehaviorData
Game.Runtime.SharedBehaviorData = {}

---@class Game.Runtime.SharedBehaviorDataList: Behavior.SharedVariable
---@field Value Game.Runtime.BehaviorData[]
---@overload fun(): Game.Runtime.SharedBehaviorDataList
---@overload fun(value: Game.Runtime.BehaviorData[]): Game.Runtime.SharedBehaviorDataList
Game.Runtime.SharedBehaviorDataList = {}

---@class Game.Runtime.SharedEntityData: Behavior.SharedVariable
---@field Value Game.Runtime.EntityData
---@overload fun(): Game.Runtime.SharedEntityData
---@overload fun(value: Game.Runtime.EntityData): Game.Runtime.SharedEntityData
Game.Runtime.SharedEntityData = {}

---@class Game.Runtime.SharedEntityDataList: Behavior.SharedVariable
---@field Value Game.Runtime.EntityData[]
---@overload fun(): Game.Runtime.SharedEntityDataList
---@overload fun(value: Game.Runtime.EntityData[]): Game.Runtime.SharedEntityDataList
Game.Runtime.SharedEntityDataList = {}

---@class Game.Runtime.SharedEffectData: Behavior.SharedVariable
---@field Value Game.Runtime.EffectData
---@overload fun(): Game.Runtime.SharedEffectData
---@overload fun(value: Game.Runtime.EffectData): Game.Runtime.SharedEffectData
Game.Runtime.SharedEffectData = {}

---@class Game.Runtime.SharedPropertyData: Behavior.SharedVariable
---@field Value Game.Runtime.PropertyData
---@overload fun(): Game.Runtime.SharedPropertyData
---@overload fun(value: Game.Runtime.PropertyData): Game.Runtime.SharedPropertyData
Game.Runtime.SharedPropertyData = {}

---@class Game.Runtime.SharedUserData: Behavior.SharedVariable
---@field Value Game.Runtime.UserData
---@overload fun(): Game.Runtime.SharedUserData
---@overload fun(value: Game.Runtime.UserData): Game.Runtime.SharedUserData
Game.Runtime.SharedUserData = {}

---@class Game.Runtime.ShareSkillResult: Behavior.SharedVariable
---@field Value Game.Runtime.BaseSkillResult
---@overload fun(): Game.Runtime.ShareSkillResult
---@overload fun(value: Game.Runtime.BaseSkillResult): Game.Runtime.ShareSkillResult
Game.Runtime.ShareSkillResult = {}

---@class Game.Runtime.ShareSkillResultList: Behavior.SharedVariable
---@field Value Game.Runtime.BaseSkillResult[]
---@overload fun(): Game.Runtime.ShareSkillResultList
---@overload fun(value: Game.Runtime.BaseSkillResult[]): Game.Runtime.ShareSkillResultList
Game.Runtime.ShareSkillResultList = {}

---@class Game.Runtime.KV: Reflect.RefCounted
---@field k string
---@field v any
---@overload fun(): Game.Runtime.KV
Game.Runtime.KV = {}

---@class Game.Runtime.BehaviorAsset: Framework.GameFrameworkComponent
---@field AddBehavior fun(self: Game.Runtime.BehaviorAsset, key: string, behavior: Behavior.ExternalBehavior)
---@field GetAsset fun(self: Game.Runtime.BehaviorAsset, key: string): Engine.GameObject
---@field GetBehaviorItem fun(self: Game.Runtime.BehaviorAsset, key: string, behavior: Behavior.ExternalBehavior): Engine.GameObject
---@field returnPoolItem fun(self: Game.Runtime.BehaviorAsset, key: string, item: Engine.GameObject): boolean
---@field AddPreloadedAsset fun(self: Game.Runtime.BehaviorAsset, assetName: string, asset: Engine.Object): boolean
---@field AddPreloadedBytes fun(self: Game.Runtime.BehaviorAsset, assetName: string, bytes: string): boolean
Game.Runtime.BehaviorAsset = {}

---@class Game.Runtime.BehaviorExtension
---@field SetVariableGameObject fun(tree: Behavior.BehaviorTree, key: string, value: Engine.GameObject)
---@field SetVariableGameObjectList fun(tree: Behavior.BehaviorTree, key: string, value: Engine.GameObject[])
---@field SetVariableEntityData fun(tree: Behavior.BehaviorTree, key: string, value: Game.Runtime.EntityData)
---@field SetVariableEntityDataList fun(tree: Behavior.BehaviorTree, key: string, value: Game.Runtime.EntityData[])
---@field SetVariableString fun(tree: Behavior.BehaviorTree, key: string, value: string)
---@field SetVariableStringList fun(tree: Behavior.BehaviorTree, key: string, value: string[])
---@field SetVariableInt (fun(tree: Behavior.BehaviorTree, key: string, value: integer))|(fun(global: Behavior.GlobalVariables, key: string, value: integer))
---@field SetVariableIntList (fun(tree: Behavior.BehaviorTree, key: string, value: integer[]))|(fun(global: Behavior.GlobalVariables, key: string, value: integer[]))
---@field SetVariableFloat (fun(tree: Behavior.BehaviorTree, key: string, value: number))|(fun(global: Behavior.GlobalVariables, key: string, value: number))
---@field SetVariableBool fun(tree: Behavior.BehaviorTree, key: string, value: boolean)
---@field SetVariableVector3 fun(tree: Behavior.BehaviorTree, key: string, value: Engine.Vector3)
---@field SetVariableUserData fun(tree: Behavior.BehaviorTree, key: string, value: any)
---@field SetVariableBehaviorData fun(tree: Behavior.BehaviorTree, key: string, value: Game.Runtime.BehaviorData)
---@field SetVariableBehaviorDataList fun(tree: Behavior.BehaviorTree, key: string, value: Game.Runtime.BehaviorData[])
---@field SetVariableSkillResultList fun(tree: Behavior.BehaviorTree, key: string, value: Game.Runtime.BaseSkillResult[])
---@field GetVariableInt fun(tree: Behavior.BehaviorTree, key: string): integer
---@field GetVariableBool fun(tree: Behavior.BehaviorTree, key: string): boolean
---@field GetVariableVector3 fun(tree: Behavior.BehaviorTree, key: string): Engine.Vector3
---@field RegisterOnEvent fun(tree: Behavior.BehaviorTree, name: string, handler: fun())
---@field RegisterOnEventTwo fun(tree: Behavior.BehaviorTree, name: string, handler: fun())
---@field UnRegisterOnEvent fun(tree: Behavior.BehaviorTree, name: string, handler: fun())
---@field SendObjectEvent fun(tree: Behavior.BehaviorTree, name: string, argument: any)
---@field MergeVariables fun(tree: Behavior.BehaviorTree, other: Behavior.BehaviorTree)
---@field PauseBehaviorAllTrees fun(manager: Behavior.BehaviorManager, IsPause: boolean)
Game.Runtime.BehaviorExtension = {}

---@class Game.Runtime.LoadBehaviorCompleteEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Progress integer
---@field MaxProgress integer
---@field Acquire fun(): Game.Runtime.LoadBehaviorCompleteEventArgs
---@field Fill fun(self: Game.Runtime.LoadBehaviorCompleteEventArgs, progress: integer, maxProgress: integer): Game.Runtime.LoadBehaviorCompleteEventArgs
Game.Runtime.LoadBehaviorCompleteEventArgs = {}

---@class Game.Runtime.LoadBehaviorAllCompleteEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Progress integer
---@field Acquire fun(): Game.Runtime.LoadBehaviorAllCompleteEventArgs
---@field Fill fun(self: Game.Runtime.LoadBehaviorAllCompleteEventArgs): Game.Runtime.LoadBehaviorAllCompleteEventArgs
Game.Runtime.LoadBehaviorAllCompleteEventArgs = {}

---@class Game.Runtime.BoxRangeCheck: Engine.MonoBehaviour
---@field enterEntityList integer[]
---@field GetEnterEntityList fun(self: Game.Runtime.BoxRangeCheck): integer[]
Game.Runtime.BoxRangeCheck = {}

---@class Game.Runtime.TriggerPoint: Engine.MonoBehaviour
---@field TriggerGameObject Engine.GameObject
---@field EnterPoint Engine.GameObject
---@field Angles Engine.Vector3
---@field EnterCallBack fun(p1: Engine.GameObject, p2: boolean, p3: Game.Runtime.TriggerPoint)
---@field IsEnter boolean
Game.Runtime.TriggerPoint = {}

---@class Game.Runtime.Delay: Engine.MonoBehaviour
---@field delayTime number
Game.Runtime.Delay = {}

---@class Game.Runtime.DamageSkillResult: Game.Runtime.BaseSkillResult
---@field HP integer
---@field Type integer
---@field anger integer
---@overload fun(): Game.Runtime.DamageSkillResult
Game.Runtime.DamageSkillResult = {}

---@class Game.Runtime.AngerSkillResult: Game.Runtime.BaseSkillResult
---@field Anger integer
---@overload fun(): Game.Runtime.AngerSkillResult
Game.Runtime.AngerSkillResult = {}

---@class Game.Runtime.StateSkillResult: Game.Runtime.BaseSkillResult
---@field State integer
---@overload fun(): Game.Runtime.StateSkillResult
Game.Runtime.StateSkillResult = {}

---@class Game.Runtime.BuffAddOrRemoveSkillResult: Game.Runtime.BaseSkillResult
---@field Type integer
---@field action string
---@field effect Game.Runtime.EntityData
---@field childName string
---@field removeIDs integer[]
---@overload fun(): Game.Runtime.BuffAddOrRemoveSkillResult
Game.Runtime.BuffAddOrRemoveSkillResult = {}

---@class Game.Runtime.BuffInfoSkillResult: Game.Runtime.BaseSkillResult
---@field sid integer
---@field cid integer
---@overload fun(): Game.Runtime.BuffInfoSkillResult
Game.Runtime.BuffInfoSkillResult = {}

---@class Game.Runtime.SharedNamedVariableList: Behavior.SharedVariable
---@field Value Behavior.SharedVariable[]
---@overload fun(): Game.Runtime.SharedNamedVariableList
---@overload fun(value: Behavior.SharedVariable[]): Game.Runtime.SharedNamedVariableList
Game.Runtime.SharedNamedVariableList = {}

---@enum Game.Runtime.LuaType
Game.Runtime.LuaType = {
  Scripts = 0,
  ClassObj = 1,
}

---@class Game.Runtime.UILuaData: Reflect.RefCounted
---@field LastLuaData Game.Runtime.UILuaData
---@field fn string
---@field userData any
---@field UIFormAssetName string
---@field GroupName string
---@field luaType Game.Runtime.LuaType
---@overload fun(fn: string): Game.Runtime.UILuaData
---@overload fun(fn: string, userData: any): Game.Runtime.UILuaData
---@overload fun(fn: string, userData: any, luaType: Game.Runtime.LuaType): Game.Runtime.UILuaData
Game.Runtime.UILuaData = {}

---@class Game.Runtime.Injection: Reflect.RefCounted
---@field VariableName string
---@field ComponentName string
---@overload fun(): Game.Runtime.Injection
---@overload fun(VariableName: string, ComponentName: string): Game.Runtime.Injection
Game.Runtime.Injection = {}

---@class Game.Runtime.UIInjection: Reflect.RefCounted
---@field WindowName string
---@field ComponentName string
---@field injections Game.Runtime.Injection[]
---@overload fun(): Game.Runtime.UIInjection
---@overload fun(WindowName: string, ComponentName: string, injections: Game.Runtime.Injection[]): Game.Runtime.UIInjection
Game.Runtime.UIInjection = {}

---@class Game.Runtime.GoWarperData: Reflect.RefCounted
---@field ui UIKit.GGraph
---@field userData any
---@overload fun(ui: UIKit.GGraph, userData: any): Game.Runtime.GoWarperData
Game.Runtime.GoWarperData = {}

---@class Game.Runtime.UIPackageManager: Framework.GameFrameworkComponent
---@field AddPackage fun(self: Game.Runtime.UIPackageManager, dese: string, PackageName: string, loadResource?: fun()): UIKit.UIPackage # loadResource = nil
---@field RemovePackage fun(self: Game.Runtime.UIPackageManager, PackageName: string)
---@field SetButtonSound fun(self: Game.Runtime.UIPackageManager, url: string)
---@field RefCount fun(self: Game.Runtime.UIPackageManager, PackageName: string): integer
Game.Runtime.UIPackageManager = {}

---@class Game.Runtime.UIAssets: Engine.MonoBehaviour
---@field PackageName string
---@field Depends string[]
---@field Package UIKit.UIPackage
---@field GetAsset fun(self: Game.Runtime.UIAssets, type: any, AssetName: string): Engine.Object
Game.Runtime.UIAssets = {}

---@class Game.Runtime.OpenUIFormStartEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field SerialId integer
---@field UIAssetName string
---@field UserData any
Game.Runtime.OpenUIFormStartEventArgs = {}

---@class Game.Runtime.CloseUIFormEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field SerialId integer
---@field GroupName string
---@field UIAssetName string
---@field UserData any
Game.Runtime.CloseUIFormEventArgs = {}

---@class Game.Runtime.GetOrCreateWindowEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field SerialId integer
---@field GroupName string
---@field UIAssetName string
---@field WindowName string
---@field Window UIKit.GObject
---@field UserData any
Game.Runtime.GetOrCreateWindowEventArgs = {}

---@class Game.Runtime.UIExtension
---@field OpenUI fun(ui: Framework.UIComponent, assetName: string, groupName: string, luaData: Game.Runtime.UILuaData): integer
---@field SafeCloseUIForm fun(ui: Framework.UIComponent, id: integer)
---@field CloseAllUI fun(ui: Framework.UIComponent)
---@field CloseGroupUI fun(ui: Framework.UIComponent, groupName: string)
---@field CloseGroupUIEx fun(ui: Framework.UIComponent, groupName: string, args: any[])
Game.Runtime.UIExtension = {}

---@class Game.Runtime.UIViewExtension
---@field SetOnClick fun(object: UIKit.GObject, callback: fun())
---@field FindChild fun(component: UIKit.GComponent, childName: string): UIKit.GObject
---@field RemoveDisplayObject fun(component: UIKit.GComponent)
---@field SetNativeObjectEx fun(graph: UIKit.GGraph, displayObject: UIKit.GoWrapper)
---@field SetGoWrapperTarget fun(graph: UIKit.GGraph, obj: Engine.GameObject): UIKit.GoWrapper
---@field SetDisplayObjectAnimation fun(component: UIKit.GComponent, aniname: string)
---@field AddItemFromPoolAt fun(list: UIKit.GList, index: integer): UIKit.GObject
---@field TweenMove fun(object: UIKit.GObject, endValue: Engine.Vector2, duration: number, OnComplete?: fun()): UIKit.GTweener # OnComplete = nil
---@field StopTransition fun(object: UIKit.GObject, tname: string, isAll?: boolean) # isAll = false
Game.Runtime.UIViewExtension = {}

---@class Game.Runtime.GoWrapperDragDrop: Reflect.Object
---@field inst Game.Runtime.GoWrapperDragDrop
---@field dragAgent UIKit.GGraph
---@field dragging boolean
---@field StartDragEx fun(self: Game.Runtime.GoWrapperDragDrop, sourceData: any, touchPointID: integer)
---@field Cancel fun(self: Game.Runtime.GoWrapperDragDrop)
Game.Runtime.GoWrapperDragDrop = {}

---@class Game.Runtime.UIPackageLogic: Framework.UIFormLogic
Game.Runtime.UIPackageLogic = {}

---@class Game.Runtime.UILogic: Framework.UIFormLogic
---@field MainWindow UIKit.GObject
---@field UserData any
---@field luaData Game.Runtime.UILuaData
---@field m_Assets Game.Runtime.UIAssets
---@field timerList integer[]
---@field IsAutoVariable boolean
---@field m_UIComponentInjections Game.Runtime.UIInjection[]
---@field m_CloseBttun UIKit.GObject
---@field WaitEntitysID integer[]
---@field GetPackageName fun(self: Game.Runtime.UILogic): string
---@field CreateTimer fun(self: Game.Runtime.UILogic, deley: integer, cycle: integer, handler: fun(p1: integer): boolean): integer
---@field DeleteTimer fun(self: Game.Runtime.UILogic, id: integer)
---@field Close (fun(self: Game.Runtime.UILogic))|(fun(self: Game.Runtime.UILogic, UseData: any))
---@field ChangeUI fun(self: Game.Runtime.UILogic, assetName: string, groupName: string, luaData: Game.Runtime.UILuaData): integer
---@field BackUI fun(self: Game.Runtime.UILogic): integer
---@field FireEvent fun(self: Game.Runtime.UILogic, eventName: string, args: any)
---@field OnEvent fun(self: Game.Runtime.UILogic, eventName: string, args: any)
---@field OnClickClose fun(self: Game.Runtime.UILogic)
---@field GetOrCreateWindow fun(self: Game.Runtime.UILogic, windowName: string, parent?: UIKit.GComponent, IsClearParentChilds?: boolean): UIKit.GObject # parent = nil, IsClearParentChilds = false
---@field SetAutoInjectionVariable fun(self: Game.Runtime.UILogic, isAuto: boolean)
---@field InjectionVariable fun(self: Game.Runtime.UILogic, uIInjection: Game.Runtime.UIInjection[])
---@field AttachEntity fun(self: Game.Runtime.UILogic, graph: UIKit.GGraph, AssetName: string, group: string, userData?: any, isPre?: boolean): integer # userData = nil, isPre = false
---@field PrintText fun(self: Game.Runtime.UILogic, field: UIKit.GTextField, text: string, interval: integer, onComplete?: fun()) # onComplete = nil
---@field CancelPrint fun(self: Game.Runtime.UILogic, field: UIKit.GTextField, IsPrintALL?: boolean, IsOnComplete?: boolean) # IsPrintALL = false, IsOnComplete = false
---@field PlayVideo fun(self: Game.Runtime.UILogic, loader: UIKit.GLoader, VideoName: string, startCallback?: fun(p1: UIKit.GLoader), action?: fun(p1: UIKit.GLoader)) # startCallback = nil, action = nil
---@field StopVideo fun(self: Game.Runtime.UILogic, loader: UIKit.GLoader)
---@field GetUICamera fun(self: Game.Runtime.UILogic): Engine.Camera
---@field WaitOneFrame fun(self: Game.Runtime.UILogic, act?: fun()): Engine.Coroutine # act = nil
Game.Runtime.UILogic = {}

---@class Game.Runtime.Fps: Reflect.RefCounted
---@field UpdateInterval number
---@field CurrentFps number
---@field Update fun(self: Game.Runtime.Fps, elapseSeconds: number, realElapseSeconds: number)
---@field Reset fun(self: Game.Runtime.Fps)
---@overload fun(updateInterval: number): Game.Runtime.Fps
Game.Runtime.Fps = {}

---@class Game.Runtime.FpsComponent: Engine.MonoBehaviour
---@field m_ShowFps boolean
---@field m_Skin Engine.GUISkin
---@field m_Fps Game.Runtime.Fps
Game.Runtime.FpsComponent = {}

---@class Game.Runtime.UINativeComponent: Framework.GameFrameworkComponent
---@field m_ID integer
---@field OpenUIForm fun(self: Game.Runtime.UINativeComponent, uiAssetName: string): integer
---@field CloseUIForm fun(self: Game.Runtime.UINativeComponent, id: integer)
Game.Runtime.UINativeComponent = {}

---@class Game.Runtime.UINativeLogic: Engine.MonoBehaviour
---@field Id integer
---@field m_Assets Game.Runtime.UIAssets
---@field UIName string
---@field MainWin UIKit.GObject
Game.Runtime.UINativeLogic = {}

---@class Game.Runtime.DebugUILogic: Game.Runtime.UINativeLogic
Game.Runtime.DebugUILogic = {}

---@class Game.Runtime.ResourceVersionInfoMessage: Reflect.RefCounted
---@field code integer
---@field message string
---@field data string
---@overload fun(): Game.Runtime.ResourceVersionInfoMessage
Game.Runtime.ResourceVersionInfoMessage = {}

---@class Game.Runtime.ResourceVersionInfo: Reflect.RefCounted
---@field id integer
---@field version string
---@field patchNo integer
---@field loginIp string
---@field gatewayIp string
---@field payIp string
---@field serverGroup string
---@field platform integer
---@field whiteList integer
---@field versionListZipLength integer
---@field versionListLength integer
---@field versionListHashCode integer
---@field versionListZipHashCode integer
---@field updateUrl string
---@field forceUpdatePatcher integer
---@field forceUpdateApp integer
---@field appUpdateUrl string
---@field updateUrlList string[]
---@field udd string
---@overload fun(): Game.Runtime.ResourceVersionInfo
Game.Runtime.ResourceVersionInfo = {}

---@class Game.Runtime.ResourceExtension
---@field patchServerUrl string
Game.Runtime.ResourceExtension = {}

---@class Game.Runtime.Lang
---@field GetLang fun(id: integer, args?: string[]): string # args = nil
Game.Runtime.Lang = {}

---@class Game.Runtime.LoadingUILogic: Game.Runtime.UINativeLogic
---@field Instance Game.Runtime.LoadingUILogic
---@field mb number
---@field kb number
---@field IsShowSpeed boolean
---@field SetProgress fun(self: Game.Runtime.LoadingUILogic, tilte: string, value: integer, max: integer)
---@field SetVer fun(self: Game.Runtime.LoadingUILogic, ver: string)
---@field ShowWait fun(self: Game.Runtime.LoadingUILogic, isShow: boolean)
---@field YesNOBox fun(self: Game.Runtime.LoadingUILogic, title: string, callback: fun(p1: boolean))
---@field OKBox fun(self: Game.Runtime.LoadingUILogic, title: string, callback: fun())
Game.Runtime.LoadingUILogic = {}

---@class Game.Runtime.ProcedureUpdatableMode: Game.Runtime.ProcedureBase
---@field m_UpdateTotalZipLength integer
---@field m_UpdateSuccessCount integer
---@field m_UpdateAllComplete boolean
---@field m_UpdateCount integer
---@field m_UpdateErrorCount integer
---@field m_CheckVersionCount integer
---@field m_CheckResourcesCount integer
Game.Runtime.ProcedureUpdatableMode = {}

---@class Game.Runtime.ProcedureLaunch: Game.Runtime.ProcedureBase
---@field IsInit boolean
---@field sdkError boolean
---@field IsUIOpen boolean
---@field init_result string
---@field SDKInit fun(self: Game.Runtime.ProcedureLaunch)
Game.Runtime.ProcedureLaunch = {}

---@class Game.Runtime.ProcedureEditorMode: Game.Runtime.ProcedureBase
Game.Runtime.ProcedureEditorMode = {}

---@class Game.Runtime.ProcedurePackageMode: Game.Runtime.ProcedureBase
---@field IsDone boolean
Game.Runtime.ProcedurePackageMode = {}

---@class Game.Runtime.ProcedurePreLoad: Game.Runtime.ProcedureBase
---@field isDone boolean
Game.Runtime.ProcedurePreLoad = {}
