---@meta
-- Generated from the class registry.

Engine = {}
Framework = {}
Game = {}
Game.Runtime = {}
Reflect = {}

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
---@field Distance fun(p1: Engine.Vector2, p2: Engine.Vector2): number
---@field Dot fun(p1: Engine.Vector2, p2: Engine.Vector2): number
---@field Normalize fun(p1: Engine.Vector2): Engine.Vector2
---@field Lerp fun(p1: Engine.Vector2, p2: Engine.Vector2, p3: number): Engine.Vector2
---@field Angle fun(p1: Engine.Vector2, p2: Engine.Vector2): number
---@field __add fun(p1: Engine.Vector2, p2: Engine.Vector2): Engine.Vector2
---@field __sub fun(p1: Engine.Vector2, p2: Engine.Vector2): Engine.Vector2
---@field __mul (fun(p1: Engine.Vector2, p2: number): Engine.Vector2)|(fun(p1: number, p2: Engine.Vector2): Engine.Vector2)
---@field __div fun(p1: Engine.Vector2, p2: number): Engine.Vector2
---@field __unm fun(p1: Engine.Vector2): Engine.Vector2
---@field __eq fun(p1: Engine.Vector2, p2: Engine.Vector2): boolean
---@field __tostring fun(p1: Engine.Vector2): string
---@overload fun(): Engine.Vector2
---@overload fun(p1: number, p2: number): Engine.Vector2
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
---@field Distance fun(p1: Engine.Vector3, p2: Engine.Vector3): number
---@field Dot fun(p1: Engine.Vector3, p2: Engine.Vector3): number
---@field Cross fun(p1: Engine.Vector3, p2: Engine.Vector3): Engine.Vector3
---@field Normalize fun(p1: Engine.Vector3): Engine.Vector3
---@field Lerp fun(p1: Engine.Vector3, p2: Engine.Vector3, p3: number): Engine.Vector3
---@field LerpUnclamped fun(p1: Engine.Vector3, p2: Engine.Vector3, p3: number): Engine.Vector3
---@field MoveTowards fun(p1: Engine.Vector3, p2: Engine.Vector3, p3: number): Engine.Vector3
---@field Angle fun(p1: Engine.Vector3, p2: Engine.Vector3): number
---@field Scale fun(p1: Engine.Vector3, p2: Engine.Vector3): Engine.Vector3
---@field Project fun(p1: Engine.Vector3, p2: Engine.Vector3): Engine.Vector3
---@field ProjectOnPlane fun(p1: Engine.Vector3, p2: Engine.Vector3): Engine.Vector3
---@field Min fun(p1: Engine.Vector3, p2: Engine.Vector3): Engine.Vector3
---@field Max fun(p1: Engine.Vector3, p2: Engine.Vector3): Engine.Vector3
---@field ClampMagnitude fun(p1: Engine.Vector3, p2: number): Engine.Vector3
---@field Magnitude fun(p1: Engine.Vector3): number
---@field SqrMagnitude fun(p1: Engine.Vector3): number
---@field __add fun(p1: Engine.Vector3, p2: Engine.Vector3): Engine.Vector3
---@field __sub fun(p1: Engine.Vector3, p2: Engine.Vector3): Engine.Vector3
---@field __mul (fun(p1: Engine.Vector3, p2: number): Engine.Vector3)|(fun(p1: number, p2: Engine.Vector3): Engine.Vector3)
---@field __div fun(p1: Engine.Vector3, p2: number): Engine.Vector3
---@field __unm fun(p1: Engine.Vector3): Engine.Vector3
---@field __eq fun(p1: Engine.Vector3, p2: Engine.Vector3): boolean
---@field __tostring fun(p1: Engine.Vector3): string
---@overload fun(): Engine.Vector3
---@overload fun(p1: number, p2: number): Engine.Vector3
---@overload fun(p1: number, p2: number, p3: number): Engine.Vector3
Engine.Vector3 = {}

---@class Engine.Vector4
---@field x number
---@field y number
---@field z number
---@field w number
---@field magnitude number
---@field zero Engine.Vector4
---@field one Engine.Vector4
---@field Dot fun(p1: Engine.Vector4, p2: Engine.Vector4): number
---@field Lerp fun(p1: Engine.Vector4, p2: Engine.Vector4, p3: number): Engine.Vector4
---@field __add fun(p1: Engine.Vector4, p2: Engine.Vector4): Engine.Vector4
---@field __sub fun(p1: Engine.Vector4, p2: Engine.Vector4): Engine.Vector4
---@field __mul (fun(p1: Engine.Vector4, p2: number): Engine.Vector4)|(fun(p1: number, p2: Engine.Vector4): Engine.Vector4)
---@field __div fun(p1: Engine.Vector4, p2: number): Engine.Vector4
---@field __unm fun(p1: Engine.Vector4): Engine.Vector4
---@field __eq fun(p1: Engine.Vector4, p2: Engine.Vector4): boolean
---@field __tostring fun(p1: Engine.Vector4): string
---@overload fun(): Engine.Vector4
---@overload fun(p1: number, p2: number, p3: number, p4: number): Engine.Vector4
Engine.Vector4 = {}

---@class Engine.Quaternion
---@field x number
---@field y number
---@field z number
---@field w number
---@field eulerAngles Engine.Vector3
---@field normalized Engine.Quaternion
---@field identity Engine.Quaternion
---@field Euler (fun(p1: number, p2: number, p3: number): Engine.Quaternion)|(fun(p1: Engine.Vector3): Engine.Quaternion)
---@field AngleAxis fun(p1: number, p2: Engine.Vector3): Engine.Quaternion
---@field LookRotation (fun(p1: Engine.Vector3): Engine.Quaternion)|(fun(p1: Engine.Vector3, p2: Engine.Vector3): Engine.Quaternion)
---@field FromToRotation fun(p1: Engine.Vector3, p2: Engine.Vector3): Engine.Quaternion
---@field Angle fun(p1: Engine.Quaternion, p2: Engine.Quaternion): number
---@field Dot fun(p1: Engine.Quaternion, p2: Engine.Quaternion): number
---@field Inverse fun(p1: Engine.Quaternion): Engine.Quaternion
---@field Normalize fun(p1: Engine.Quaternion): Engine.Quaternion
---@field Slerp fun(p1: Engine.Quaternion, p2: Engine.Quaternion, p3: number): Engine.Quaternion
---@field Lerp fun(p1: Engine.Quaternion, p2: Engine.Quaternion, p3: number): Engine.Quaternion
---@field RotateTowards fun(p1: Engine.Quaternion, p2: Engine.Quaternion, p3: number): Engine.Quaternion
---@field __mul (fun(p1: Engine.Quaternion, p2: Engine.Quaternion): Engine.Quaternion)|(fun(p1: Engine.Quaternion, p2: Engine.Vector3): Engine.Vector3)
---@field __eq fun(p1: Engine.Quaternion, p2: Engine.Quaternion): boolean
---@field __tostring fun(p1: Engine.Quaternion): string
---@overload fun(p1: number, p2: number, p3: number, p4: number): Engine.Quaternion
Engine.Quaternion = {}

---@class Engine.Matrix4x4
---@field identity Engine.Matrix4x4
---@field TRS fun(p1: Engine.Vector3, p2: Engine.Quaternion, p3: Engine.Vector3): Engine.Matrix4x4
---@field Inverse fun(p1: Engine.Matrix4x4): Engine.Matrix4x4
---@field Transpose fun(p1: Engine.Matrix4x4): Engine.Matrix4x4
---@field MultiplyPoint fun(p1: Engine.Matrix4x4, p2: Engine.Vector3): Engine.Vector3
---@field MultiplyVector fun(p1: Engine.Matrix4x4, p2: Engine.Vector3): Engine.Vector3
---@field GetColumn fun(p1: Engine.Matrix4x4, p2: integer): Engine.Vector4
---@field GetRow fun(p1: Engine.Matrix4x4, p2: integer): Engine.Vector4
---@field __mul (fun(p1: Engine.Matrix4x4, p2: Engine.Matrix4x4): Engine.Matrix4x4)|(fun(p1: Engine.Matrix4x4, p2: Engine.Vector4): Engine.Vector4)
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
---@field Lerp fun(p1: Engine.Color, p2: Engine.Color, p3: number): Engine.Color
---@field __add fun(p1: Engine.Color, p2: Engine.Color): Engine.Color
---@field __sub fun(p1: Engine.Color, p2: Engine.Color): Engine.Color
---@field __mul (fun(p1: Engine.Color, p2: Engine.Color): Engine.Color)|(fun(p1: Engine.Color, p2: number): Engine.Color)|(fun(p1: number, p2: Engine.Color): Engine.Color)
---@field __div fun(p1: Engine.Color, p2: number): Engine.Color
---@field __eq fun(p1: Engine.Color, p2: Engine.Color): boolean
---@field __tostring fun(p1: Engine.Color): string
---@overload fun(): Engine.Color
---@overload fun(p1: number, p2: number, p3: number): Engine.Color
---@overload fun(p1: number, p2: number, p3: number, p4: number): Engine.Color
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
---@field Contains fun(self: Engine.Rect, p1: Engine.Vector2): boolean
---@field Overlaps fun(self: Engine.Rect, p1: Engine.Rect): boolean
---@field __eq fun(p1: Engine.Rect, p2: Engine.Rect): boolean
---@field __tostring fun(p1: Engine.Rect): string
---@overload fun(): Engine.Rect
---@overload fun(p1: number, p2: number, p3: number, p4: number): Engine.Rect
Engine.Rect = {}

---@class Engine.LayerMask
---@field value integer
---@field Contains fun(self: Engine.LayerMask, p1: integer): boolean
---@field NameToLayer fun(p1: string): integer
---@field LayerToName fun(p1: integer): string
---@field GetMask fun(p1: string[]): integer
---@overload fun(): Engine.LayerMask
---@overload fun(p1: integer): Engine.LayerMask
Engine.LayerMask = {}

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

---@enum Engine.TextureWrapMode
Engine.TextureWrapMode = {
  Repeat = 0,
  Clamp = 1,
  Mirror = 2,
}

---@class Engine.Object: Reflect.Object
---@field name string
---@field Destroy fun(p1: Engine.Object)
---@field DestroyImmediate fun(p1: Engine.Object)
---@field Instantiate (fun(p1: Engine.ObjectTemplate, p2: Engine.Transform): Engine.GameObject)|(fun(p1: Engine.ObjectTemplate): Engine.GameObject)
---@field DontDestroyOnLoad fun(p1: Engine.GameObject)
---@field IsNull fun(p1: any): boolean
Engine.Object = {}

---@class Engine.GameObject: Engine.Object
---@field transform Engine.Transform
---@field scene Engine.Scene
---@field activeSelf boolean
---@field activeInHierarchy boolean
---@field layer integer
---@field tag string
---@field SetActive fun(self: Engine.GameObject, p1: boolean)
---@field CompareTag fun(self: Engine.GameObject, p1: string): boolean
---@field GetComponent fun(self: Engine.GameObject, p1: string): Engine.Component
---@field Find fun(p1: string): Engine.GameObject
---@field AddComponent fun(self: Engine.GameObject, p1: string): Engine.Component
---@overload fun(p1: string): Engine.GameObject
Engine.GameObject = {}

---@class Engine.Component: Engine.Object
---@field gameObject Engine.GameObject
---@field transform Engine.Transform
---@field tag string
---@field CompareTag fun(self: Engine.Component, p1: string): boolean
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
---@field SetParent (fun(self: Engine.Transform, p1: Engine.Transform, p2: boolean))|(fun(self: Engine.Transform, p1: Engine.Transform))
---@field GetChild fun(self: Engine.Transform, p1: integer): Engine.Transform
---@field Find fun(self: Engine.Transform, p1: string): Engine.Transform
---@field IsChildOf fun(self: Engine.Transform, p1: Engine.Transform): boolean
---@field GetSiblingIndex fun(self: Engine.Transform): integer
---@field SetSiblingIndex fun(self: Engine.Transform, p1: integer)
---@field SetAsFirstSibling fun(self: Engine.Transform)
---@field SetAsLastSibling fun(self: Engine.Transform)
---@field TransformPoint fun(self: Engine.Transform, p1: Engine.Vector3): Engine.Vector3
---@field InverseTransformPoint fun(self: Engine.Transform, p1: Engine.Vector3): Engine.Vector3
---@field TransformDirection fun(self: Engine.Transform, p1: Engine.Vector3): Engine.Vector3
---@field InverseTransformDirection fun(self: Engine.Transform, p1: Engine.Vector3): Engine.Vector3
---@field TransformVector fun(self: Engine.Transform, p1: Engine.Vector3): Engine.Vector3
---@field InverseTransformVector fun(self: Engine.Transform, p1: Engine.Vector3): Engine.Vector3
---@field LookAt (fun(self: Engine.Transform, p1: Engine.Vector3, p2: Engine.Vector3))|(fun(self: Engine.Transform, p1: Engine.Vector3))
---@field Translate (fun(self: Engine.Transform, p1: Engine.Vector3, p2: boolean))|(fun(self: Engine.Transform, p1: Engine.Vector3))
---@field Rotate (fun(self: Engine.Transform, p1: Engine.Vector3, p2: boolean))|(fun(self: Engine.Transform, p1: Engine.Vector3))|(fun(self: Engine.Transform, p1: number, p2: number, p3: number))
---@field SetPositionAndRotation fun(self: Engine.Transform, p1: Engine.Vector3, p2: Engine.Quaternion)
Engine.Transform = {}

---@class Engine.Behaviour: Engine.Component
---@field enabled boolean
---@field isActiveAndEnabled boolean
Engine.Behaviour = {}

---@class Engine.MonoBehaviour: Engine.Behaviour
---@field StopAllCoroutines fun(self: Engine.MonoBehaviour)
---@field StopCoroutine fun(self: Engine.MonoBehaviour, p1: Engine.Coroutine)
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
---@field GetPixel fun(self: Engine.Texture2D, p1: integer, p2: integer): Engine.Color
---@field SetPixel fun(self: Engine.Texture2D, p1: integer, p2: integer, p3: Engine.Color)
---@field GetPixels fun(self: Engine.Texture2D): Engine.Color[]
---@field SetPixels fun(self: Engine.Texture2D, p1: Engine.Color[])
---@field Apply fun(self: Engine.Texture2D, p1: boolean)
---@field ReadPixels fun(self: Engine.Texture2D, p1: Engine.Rect, p2: integer, p3: integer)
---@field LoadImage fun(self: Engine.Texture2D, p1: string): boolean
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
---@field GetTemporary fun(p1: integer, p2: integer, p3: integer, p4: Engine.RenderTextureFormat, p5: integer): Engine.RenderTexture
---@field ReleaseTemporary fun(p1: Engine.RenderTexture)
Engine.RenderTexture = {}

---@class Engine.Shader: Engine.Object
---@field globalMaximumLOD integer
---@field maximumLOD integer
---@field isSupported boolean
---@field renderQueue integer
---@field passCount integer
---@field Find fun(p1: string): Engine.Shader
---@field PropertyToID fun(p1: string): integer
---@field SetGlobalFloat fun(p1: string, p2: number)
---@field SetGlobalInt fun(p1: string, p2: integer)
---@field SetGlobalColor fun(p1: string, p2: Engine.Color)
---@field SetGlobalVector fun(p1: string, p2: Engine.Vector4)
---@field SetGlobalMatrix fun(p1: string, p2: Engine.Matrix4x4)
---@field SetGlobalTexture fun(p1: string, p2: Engine.Texture)
---@field GetGlobalFloat fun(p1: string): number
---@field GetGlobalColor fun(p1: string): Engine.Color
---@field GetGlobalTexture fun(p1: string): Engine.Texture
Engine.Shader = {}

---@class Engine.Material: Engine.Object
---@field shader Engine.Shader
---@field renderQueue integer
---@field passCount integer
---@field mainTexture Engine.Texture
---@field color Engine.Color
---@field shaderKeywords string[]
---@field HasProperty fun(self: Engine.Material, p1: string): boolean
---@field SetFloat fun(self: Engine.Material, p1: string, p2: number)
---@field GetFloat fun(self: Engine.Material, p1: string): number
---@field SetInt fun(self: Engine.Material, p1: string, p2: integer)
---@field GetInt fun(self: Engine.Material, p1: string): integer
---@field SetColor fun(self: Engine.Material, p1: string, p2: Engine.Color)
---@field GetColor fun(self: Engine.Material, p1: string): Engine.Color
---@field SetVector fun(self: Engine.Material, p1: string, p2: Engine.Vector4)
---@field GetVector fun(self: Engine.Material, p1: string): Engine.Vector4
---@field SetMatrix fun(self: Engine.Material, p1: string, p2: Engine.Matrix4x4)
---@field GetMatrix fun(self: Engine.Material, p1: string): Engine.Matrix4x4
---@field SetTexture fun(self: Engine.Material, p1: string, p2: Engine.Texture)
---@field GetTexture fun(self: Engine.Material, p1: string): Engine.Texture
---@field EnableKeyword fun(self: Engine.Material, p1: string)
---@field DisableKeyword fun(self: Engine.Material, p1: string)
---@field IsKeywordEnabled fun(self: Engine.Material, p1: string): boolean
Engine.Material = {}

---@class Engine.Mesh: Engine.Object
---@field vertices Engine.Vector3[]
---@field normals Engine.Vector3[]
---@field uv Engine.Vector2[]
---@field colors Engine.Color[]
---@field triangles integer[]
---@field vertexCount integer
---@field Primitive fun(p1: Engine.PrimitiveType): Engine.Mesh
Engine.Mesh = {}

---@class Engine.YieldInstruction: Reflect.RefCounted
Engine.YieldInstruction = {}

---@class Engine.WaitForEndOfFrame: Engine.YieldInstruction
---@overload fun(): Engine.WaitForEndOfFrame
Engine.WaitForEndOfFrame = {}

---@class Engine.WaitForFixedUpdate: Engine.YieldInstruction
---@overload fun(): Engine.WaitForFixedUpdate
Engine.WaitForFixedUpdate = {}

---@class Engine.WaitForSeconds: Engine.YieldInstruction
---@overload fun(p1: number): Engine.WaitForSeconds
Engine.WaitForSeconds = {}

---@class Engine.WaitForSecondsRealtime: Engine.YieldInstruction
---@overload fun(p1: number): Engine.WaitForSecondsRealtime
Engine.WaitForSecondsRealtime = {}

---@class Engine.Coroutine: Engine.YieldInstruction
---@field isDone boolean
---@field Stop fun(self: Engine.Coroutine)
---@field Start fun(p1: fun()): Engine.Coroutine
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
---@field Log fun(p1: string)
---@field LogWarning fun(p1: string)
---@field LogError fun(p1: string)
---@field LogAssertion fun(p1: string)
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
---@field Quit (fun())|(fun(p1: integer))
---@field OpenURL fun(p1: string)
Engine.Application = {}

---@class Engine.Screen
---@field width integer
---@field height integer
---@field fullScreen boolean
---@field SetResolution fun(p1: integer, p2: integer, p3: boolean)
Engine.Screen = {}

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
---@field SetActiveScene fun(p1: Engine.Scene): boolean
---@field GetSceneAt fun(p1: integer): Engine.Scene
---@field GetSceneByName fun(p1: string): Engine.Scene
---@field LoadScene (fun(p1: string))|(fun(p1: string, p2: Engine.LoadSceneMode))
---@field LoadSceneAsync fun(p1: string, p2: Engine.LoadSceneMode): Engine.AsyncOperation
---@field UnloadScene fun(p1: Engine.Scene): boolean
---@field MoveGameObjectToScene fun(p1: Engine.GameObject, p2: Engine.Scene)
Engine.SceneManager = {}

---@class Engine.Resources
---@field Load fun(p1: string): Engine.Object
Engine.Resources = {}

---@class Engine.GraphicsDevice
---@field active boolean
---@field graphicsDeviceName string
---@field SupportsTextureFormat fun(p1: Engine.TextureFormat): boolean
Engine.GraphicsDevice = {}

---@class Engine.Graphics
---@field Blit (fun(p1: Engine.Texture, p2: Engine.RenderTexture))|(fun(p1: Engine.Texture, p2: Engine.RenderTexture, p3: Engine.Material, p4: integer))|(fun(p1: Engine.Texture, p2: Engine.RenderTexture, p3: Engine.Material))
---@field DrawMeshNow fun(p1: Engine.Mesh, p2: Engine.Matrix4x4, p3: Engine.Material, p4: integer)
Engine.Graphics = {}

---@class Engine.GL
---@field Clear fun(p1: boolean, p2: boolean, p3: Engine.Color)
Engine.GL = {}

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
---@field Debug fun(p1: string)
---@field Info fun(p1: string)
---@field Warning fun(p1: string)
---@field Error fun(p1: string)
---@field Fatal fun(p1: string)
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
---@field Connect fun(self: Framework.NetworkChannel, p1: string, p2: integer)
---@field Send fun(self: Framework.NetworkChannel, p1: Framework.Packet)
---@field Close fun(self: Framework.NetworkChannel)
---@field SendMessage fun(self: Framework.NetworkChannel, p1: string)
Framework.NetworkChannel = {}

---@class Framework.NetworkConnectedEventArgs: Framework.GameEventArgs
---@field NetworkChannel Framework.NetworkChannel
Framework.NetworkConnectedEventArgs = {}

---@class Framework.NetworkClosedEventArgs: Framework.GameEventArgs
---@field NetworkChannel Framework.NetworkChannel
Framework.NetworkClosedEventArgs = {}

---@class Framework.NetworkMissHeartBeatEventArgs: Framework.GameEventArgs
---@field NetworkChannel Framework.NetworkChannel
---@field MissCount integer
Framework.NetworkMissHeartBeatEventArgs = {}

---@class Framework.NetworkErrorEventArgs: Framework.GameEventArgs
---@field NetworkChannel Framework.NetworkChannel
---@field ErrorCode Framework.NetworkErrorCode
---@field ErrorMessage string
Framework.NetworkErrorEventArgs = {}

---@class Framework.NetworkCustomErrorEventArgs: Framework.GameEventArgs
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

---@class Framework.GameFrameworkComponent: Engine.MonoBehaviour
Framework.GameFrameworkComponent = {}

---@class Framework.GameEntry
---@field Shutdown fun(p1: Framework.ShutdownType)
---@field GetComponent fun(p1: string): Framework.GameFrameworkComponent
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
---@field Count fun(self: Framework.EventComponent, p1: integer): integer
---@field Fire fun(self: Framework.EventComponent, p1: Reflect.Object, p2: Framework.GameEventArgs)
---@field FireNow fun(self: Framework.EventComponent, p1: Reflect.Object, p2: Framework.GameEventArgs)
Framework.EventComponent = {}

---@class Framework.FsmComponent: Framework.GameFrameworkComponent
---@field Count integer
Framework.FsmComponent = {}

---@class Framework.ProcedureComponent: Framework.GameFrameworkComponent
---@field m_AvailableProcedureTypeNames string[]
---@field m_EntranceProcedureTypeName string
---@field CurrentProcedure Framework.ProcedureBase
---@field CurrentProcedureTime number
---@field HasProcedure fun(self: Framework.ProcedureComponent, p1: string): boolean
Framework.ProcedureComponent = {}

---@class Framework.SettingComponent: Framework.GameFrameworkComponent
---@field Count integer
---@field GetAllSettingNames fun(self: Framework.SettingComponent): string[]
---@field Save fun(self: Framework.SettingComponent): boolean
---@field HasSetting fun(self: Framework.SettingComponent, p1: string): boolean
---@field RemoveSetting fun(self: Framework.SettingComponent, p1: string): boolean
---@field RemoveAllSettings fun(self: Framework.SettingComponent)
---@field GetBool (fun(self: Framework.SettingComponent, p1: string, p2: boolean): boolean)|(fun(self: Framework.SettingComponent, p1: string): boolean)
---@field SetBool fun(self: Framework.SettingComponent, p1: string, p2: boolean)
---@field GetInt (fun(self: Framework.SettingComponent, p1: string, p2: integer): integer)|(fun(self: Framework.SettingComponent, p1: string): integer)
---@field SetInt fun(self: Framework.SettingComponent, p1: string, p2: integer)
---@field GetFloat (fun(self: Framework.SettingComponent, p1: string, p2: number): number)|(fun(self: Framework.SettingComponent, p1: string): number)
---@field SetFloat fun(self: Framework.SettingComponent, p1: string, p2: number)
---@field GetString (fun(self: Framework.SettingComponent, p1: string, p2: string): string)|(fun(self: Framework.SettingComponent, p1: string): string)
---@field SetString fun(self: Framework.SettingComponent, p1: string, p2: string)
Framework.SettingComponent = {}

---@class Framework.LocalizationComponent: Framework.GameFrameworkComponent
---@field m_LocalizationHelperTypeName string
---@field RawStringCount integer
---@field HasRawString fun(self: Framework.LocalizationComponent, p1: string): boolean
---@field AddRawString fun(self: Framework.LocalizationComponent, p1: string, p2: string): boolean
---@field RemoveRawString fun(self: Framework.LocalizationComponent, p1: string): boolean
---@field RemoveAllRawStrings fun(self: Framework.LocalizationComponent)
---@field GetRawString fun(self: Framework.LocalizationComponent, p1: string): any
---@field ParseData (fun(self: Framework.LocalizationComponent, p1: string): boolean)|(fun(self: Framework.LocalizationComponent, p1: string, p2: any): boolean)
---@field GetString (fun(self: Framework.LocalizationComponent, p1: string): string)|(fun(self: Framework.LocalizationComponent, p1: string, p2: any): string)|(fun(self: Framework.LocalizationComponent, p1: string, p2: any, p3: any): string)|(fun(self: Framework.LocalizationComponent, p1: string, p2: any, p3: any, p4: any): string)
Framework.LocalizationComponent = {}

---@class Framework.NetworkComponent: Framework.GameFrameworkComponent
---@field NetworkChannelCount integer
---@field HasNetworkChannel fun(self: Framework.NetworkComponent, p1: string): boolean
---@field GetNetworkChannel fun(self: Framework.NetworkComponent, p1: string): Framework.NetworkChannel
---@field CreateNetworkChannel fun(self: Framework.NetworkComponent, p1: string, p2: Framework.INetworkChannelHelper): Framework.NetworkChannel
---@field DestroyNetworkChannel fun(self: Framework.NetworkComponent, p1: string): boolean
Framework.NetworkComponent = {}

---@class Framework.WebRequestComponent: Framework.GameFrameworkComponent
---@field m_Timeout number
---@field m_ConnectTimeout number
---@field m_WebRequestAgentCount integer
---@field m_CaFile string
---@field WaitingCount integer
---@field WorkingCount integer
---@field RemoveWebRequest fun(self: Framework.WebRequestComponent, p1: integer): boolean
---@field RemoveAllWebRequests fun(self: Framework.WebRequestComponent)
---@field AddWebRequest (fun(self: Framework.WebRequestComponent, p1: string): integer)|(fun(self: Framework.WebRequestComponent, p1: string, p2: table<string, any>, p3: any): integer)|(fun(self: Framework.WebRequestComponent, p1: string, p2: string, p3: any): integer)
Framework.WebRequestComponent = {}

---@class Framework.DownloadComponent: Framework.GameFrameworkComponent
---@field m_DownloadAgentCount integer
---@field m_Timeout number
---@field m_ConnectTimeout number
---@field m_CaFile string
---@field CurrentSpeed number
---@field WaitingCount integer
---@field WorkingCount integer
---@field RemoveDownload fun(self: Framework.DownloadComponent, p1: integer): boolean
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
---@field UnloadAsset fun(self: Framework.ResourceComponent, p1: Engine.Object)
---@field LoadAsset (fun(self: Framework.ResourceComponent, p1: string, p2: fun(p1: string, p2: Engine.Object, p3: any), p3: fun(p1: string, p2: string, p3: any), p4: any))|(fun(self: Framework.ResourceComponent, p1: string, p2: fun(p1: string, p2: Engine.Object, p3: any), p3: fun(p1: string, p2: string, p3: any)))
Framework.ResourceComponent = {}

---@class Game.Runtime.AssetUtility
---@field GetModelsPath fun(p1: string): string
---@field GetEffectPath fun(p1: string): string
---@field GetLuaScriptsPath fun(p1: string): string
---@field GetUIPath fun(p1: string): string
---@field GetScenePath fun(p1: string): string
---@field GetNativeUIPath fun(p1: string): string
---@field GetDictionaryPath fun(p1: string): string
---@field GetSoundPath fun(p1: string): string
---@field GetCameraPath fun(p1: string): string
---@field GetLightPath fun(p1: string): string
---@field GetBehaviorPath fun(p1: string): string
---@field GetPreloadFileListPath fun(): string
---@field GetVideoPath fun(p1: string): string
---@field GetDeVideoPath fun(p1: string): string
---@field GetTexturePath fun(p1: string): string
---@field GetPortraitPath fun(p1: string): string
---@field CleanUTF8Bom fun(p1: string): string
---@field SaveFile fun(p1: string, p2: string)
---@field CalcAngle fun(p1: Engine.Vector3, p2: Engine.Vector3): Engine.Vector3
---@field GetSurpluslList fun(p1: string, p2: string[], p3: string): string[]
Game.Runtime.AssetUtility = {}

---@class Game.Runtime.MathUtillty
---@field GetSizeString fun(p1: number): string
---@field GetRandomString fun(p1: integer, p2: boolean, p3: boolean, p4: boolean, p5: boolean, p6: string): string
---@field GetDirectionPoint fun(p1: Engine.Vector3, p2: Engine.Vector3, p3: number): Engine.Vector3
---@field GetDirectionDistance fun(p1: Engine.Transform, p2: Engine.Vector3, p3: number): Engine.Vector3
Game.Runtime.MathUtillty = {}

---@class Game.Runtime.StringUtility
---@field GetStringLength fun(p1: string): integer
---@field GetOneChar fun(p1: string, p2: integer): integer
---@field CheckStringTypeByUnicode fun(p1: integer, p2: integer, p3: integer): boolean
---@field GetSubString fun(p1: string, p2: integer, p3: integer): string
Game.Runtime.StringUtility = {}

---@class Game.Runtime.XMLUtility
---@field Serialize fun(p1: any): string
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
---@field GetData fun(p1: string): Game.Runtime.StringInfos[]
Game.Runtime.LocalizationData = {}

---@class Game.Runtime.LocalizationHelper: Framework.DefaultLocalizationHelper
Game.Runtime.LocalizationHelper = {}

---@class Game.Runtime.YieldHelper
---@field Enable boolean
---@field useCount integer
---@field EndOfFrame Engine.WaitForEndOfFrame
---@field FixUpdate Engine.WaitForFixedUpdate
---@field GetWaitForSeconds fun(p1: number): Engine.WaitForSeconds
---@field ClearWaitForSeconds fun()
Game.Runtime.YieldHelper = {}

---@class Game.Runtime.LogHelper: Framework.ILogHelper
---@field Log fun(self: Game.Runtime.LogHelper, p1: Framework.GameFrameworkLogLevel, p2: string)
Game.Runtime.LogHelper = {}

---@class Game.Runtime.JsonHelper: Framework.IJsonHelper
---@field ToJson fun(self: Game.Runtime.JsonHelper, p1: any): string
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
---@field Scene Framework.GameFrameworkComponent
---@field Setting Framework.SettingComponent
---@field Sound Framework.GameFrameworkComponent
---@field UI Framework.GameFrameworkComponent
---@field WebRequest Framework.WebRequestComponent
---@field Lua Game.Runtime.LuaComponent
---@field UINative Framework.GameFrameworkComponent
---@field Timer Game.Runtime.TimerComponent
---@field UIPackage Framework.GameFrameworkComponent
---@field PreLoad Framework.GameFrameworkComponent
---@field QualitySetting Framework.GameFrameworkComponent
---@field BehaviorAsset Framework.GameFrameworkComponent
---@field SDK Framework.GameFrameworkComponent
---@field GEffect Framework.GameFrameworkComponent
---@field setDesignContentScale fun()
---@field Quit fun()
---@field SetApplicationBrightnessTo fun(self: Game.Runtime.ClientApp, p1: number)
Game.Runtime.ClientApp = {}

---@class Game.Runtime.ProcedureBase: Framework.ProcedureBase
---@field UseNative boolean
Game.Runtime.ProcedureBase = {}

---@class Game.Runtime.ProcedureTest: Game.Runtime.ProcedureBase
Game.Runtime.ProcedureTest = {}

---@class Game.Runtime.CryptUtility
---@field NetMsgPassWord string
---@field ABPassWord string
---@field LuaHeadName string
---@field AESEncrypt fun(p1: string, p2: string): string
---@field AESDecrypt fun(p1: string, p2: string): string
---@field EnMD5 fun(p1: string): string
---@field EncryptLuaScripts fun(p1: string): string
---@field DecryptLuaScripts fun(p1: string): string
Game.Runtime.CryptUtility = {}

---@class Game.Runtime.LuaEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field LuaEventID integer
---@field UserData any
Game.Runtime.LuaEventArgs = {}

---@class Game.Runtime.LuaInitCompleteEventArgs: Framework.GameEventArgs
---@field EventId integer
Game.Runtime.LuaInitCompleteEventArgs = {}

---@class Game.Runtime.LuaInitProgressEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Progress integer
---@field Fill fun(self: Game.Runtime.LuaInitProgressEventArgs, p1: integer): Game.Runtime.LuaInitProgressEventArgs
Game.Runtime.LuaInitProgressEventArgs = {}

---@class Game.Runtime.LuaLoadScriptsCompleteEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Progress integer
---@field MaxProgress integer
---@field Fill fun(self: Game.Runtime.LuaLoadScriptsCompleteEventArgs, p1: integer, p2: integer): Game.Runtime.LuaLoadScriptsCompleteEventArgs
Game.Runtime.LuaLoadScriptsCompleteEventArgs = {}

---@class Game.Runtime.LuaLoadScriptsAllCompleteEventArgs: Framework.GameEventArgs
---@field EventId integer
---@field Progress integer
---@field Fill fun(self: Game.Runtime.LuaLoadScriptsAllCompleteEventArgs): Game.Runtime.LuaLoadScriptsAllCompleteEventArgs
Game.Runtime.LuaLoadScriptsAllCompleteEventArgs = {}

---@class Game.Runtime.LuaComponent: Framework.GameFrameworkComponent
---@field m_LastOperationElapse number
---@field m_UnloadUnusedAssetsInterval number
---@field Memroy integer
---@field Env any
---@field InitLua fun(self: Game.Runtime.LuaComponent)
---@field AddScripts fun(self: Game.Runtime.LuaComponent, p1: string, p2: string)
---@field GetScripts fun(self: Game.Runtime.LuaComponent, p1: string): string
---@field StartLua fun(self: Game.Runtime.LuaComponent, p1: string)
---@field Subscribe fun(self: Game.Runtime.LuaComponent, p1: integer, p2: fun())
---@field UnSubscribe fun(self: Game.Runtime.LuaComponent, p1: integer, p2: fun())
---@field Fire fun(self: Game.Runtime.LuaComponent, p1: integer, p2: any)
---@field NewClassObj fun(self: Game.Runtime.LuaComponent, p1: string): any
Game.Runtime.LuaComponent = {}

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
---@field SendMessage fun(p1: Framework.NetworkChannel, p2: string)
Game.Runtime.NetworkChannelExtension = {}

---@class Game.Runtime.WebRequestEvent: Reflect.RefCounted
---@field OnStart fun(p1: integer)
---@field OnSuccess fun(p1: integer, p2: string)
---@field OnFailure fun(p1: integer, p2: string)
---@overload fun(): Game.Runtime.WebRequestEvent
Game.Runtime.WebRequestEvent = {}

---@class Game.Runtime.WebRequestEventRegister: Engine.MonoBehaviour
Game.Runtime.WebRequestEventRegister = {}

---@class Game.Runtime.TimerComponent: Framework.GameFrameworkComponent
---@field tiemrCount integer
---@field Add fun(self: Game.Runtime.TimerComponent, p1: integer, p2: integer, p3: fun(p1: integer): boolean): integer
---@field Delete fun(self: Game.Runtime.TimerComponent, p1: integer)
---@field AddUnscaled fun(self: Game.Runtime.TimerComponent, p1: integer, p2: integer, p3: fun(p1: integer): boolean): integer
---@field DeleteUnscaled fun(self: Game.Runtime.TimerComponent, p1: integer)
Game.Runtime.TimerComponent = {}

---@class Game.Runtime.SceneExtension
---@field ActiveScenePath string
Game.Runtime.SceneExtension = {}
