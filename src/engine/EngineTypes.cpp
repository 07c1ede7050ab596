/*
 * Fills the reflection registry with the engine's types under one namespace, and tells Resources
 * which parser turns a file of a given extension into an asset. RegisterTypes is the entry point
 * and calls the three file-local helpers partway through, once the core object and rendering
 * classes are in. Enums go in as tables of names and values, value types with an explicit Bind
 * function, and classes by type and name alone. Nothing is kept here, so the call has to come
 * before an engine type is looked up by name or one of these asset files is loaded.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorClipInfo.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/AnimatorUpdateMode.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/SendMessageOptions.h"
#include "engine/timeline/DirectorUpdateMode.h"
#include "engine/timeline/DirectorWrapMode.h"
#include "engine/timeline/PlayState.h"
#include "engine/timeline/PlayableAsset.h"
#include "engine/timeline/PlayableBinding.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TrackAsset.h"
#include "engine/particles/ColorOverLifetimeModule.h"
#include "engine/particles/EmissionModule.h"
#include "engine/particles/MainModule.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ShapeModule.h"
#include "engine/particles/SizeOverLifetimeModule.h"

#include "engine/device/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRolloffMode.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Bounds.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraClearFlags.h"
#include "engine/camera/CameraEvent.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/camera/ImageEffect.h"
#include "engine/camera/Light.h"
#include "engine/camera/SkinnedMeshRenderer.h"
#include "engine/camera/MeshFilter.h"
#include "engine/camera/MeshRenderer.h"
#include "engine/camera/Ray.h"
#include "engine/camera/Renderer.h"
#include "engine/camera/ScreenCapture.h"
#include "engine/camera/SpriteRenderer.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPathStatus.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/math/Color.h"
#include "engine/routine/Coroutine.h"
#include "engine/log/Debug.h"
#include "engine/core/FogMode.h"
#include "engine/graphics/FilterMode.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/PrimitiveType.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/RenderTextureFormat.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/TextureFormat.h"
#include "engine/graphics/TextureWrapMode.h"
#include "engine/frame/FramePhase.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/DynamicFont.h"
#include "engine/text/Font.h"
#include "engine/text/TextAlignment.h"
#include "engine/graphics/BoneWeight.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/ShaderVariantCollection.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUILayoutOption.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/RectOffset.h"
#include "engine/text/TextAnchor.h"
#include "engine/text/TextMesh.h"
#include "engine/text/TextPainter.h"
#include "engine/text/TextStyle.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/Input.h"
#include "engine/input/KeyName.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchPhase.h"
#include "engine/android/JavaObject.h"
#include "engine/core/LayerMask.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/log/LogType.h"
#include "engine/math/Matrix4x4.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/device/NetworkReachability.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/resources/Resources.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneAsset.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/SceneSettings.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/resources/TextAsset.h"
#include "engine/frame/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitForSecondsRealtime.h"
#include "engine/video/VideoAudioOutputMode.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoRenderMode.h"
#include "reflect/Registry.h"

namespace Engine {

namespace {

// The namespace comes in from the caller, so these types land beside the ones RegisterTypes adds
// itself. Besides type names this adds two asset kinds, so dropping the call would also lose the
// .anim and .controller parsers.
void RegisterAnimationTypes(const char* ns) {
  using Reflect::Registry;
  // The template argument picks the C++ enum and the string gives its registered name; the
  // compiler does not compare the two, so a misspelled string still builds. In each pair the
  // number comes from the enumerator: "UnscaledTime" stands for whatever
  // AnimatorUpdateMode::UnscaledTime is. Renumbering the enum therefore needs no edit here, while
  // changing a string changes the name that has to be used to find the value.
  Registry::RegisterEnum<AnimatorUpdateMode>(
      ns, "AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
  // The one value type of this group: its Bind is passed as a function pointer, where the Register
  // calls below give just a type and a name.
  Registry::RegisterValue<AnimatorStateInfo>(ns, "AnimatorStateInfo", &AnimatorStateInfo::Bind);
  // The smaller types go in ahead of Animator, and AnimationEvent ahead of AnimationClip, so their
  // names are already registered when the larger classes are added.
  Registry::Register<AnimationEvent>(ns, "AnimationEvent");
  Registry::Register<AnimationClip>(ns, "AnimationClip");
  Registry::Register<AnimatorClipInfo>(ns, "AnimatorClipInfo");
  Registry::Register<RuntimeAnimatorController>(ns, "RuntimeAnimatorController");
  Registry::Register<Animator>(ns, "Animator");
  // The + turns the lambda into a plain function pointer, which works only while it captures
  // nothing; whatever a parser needs has to come in through the text and the name. The spelled-out
  // return type converts the result of Parse to a pointer to the base Object, so the parsers here
  // share one function type. The caller owns the asset it gets back. The text is a string_view and
  // owns nothing, so it is good only as long as the caller's buffer.
  Resources::AddAssetKind(".anim", +[](std::string_view text, const std::string& name) -> std::unique_ptr<Object> {
    return AnimationClip::Parse(text, name);
  });
  // The extension is what selects the parser; the class's registered name,
  // RuntimeAnimatorController, plays no part in this call and need not resemble it.
  Resources::AddAssetKind(".controller", +[](std::string_view text, const std::string& name) -> std::unique_ptr<Object> {
    return RuntimeAnimatorController::Parse(text, name);
  });
}

// Adds the enums first, then the modules and the burst type, and the system with its renderer
// last. Unlike the animation and timeline helpers it adds no asset kind, so it ties no file
// extension to a particle type.
void RegisterParticleTypes(const char* ns) {
  using Reflect::Registry;
  // A braced list is not checked against the enum. A fourth shape added to ParticleSystemShapeType
  // would compile without a row here and have no name in this table.
  Registry::RegisterEnum<ParticleSystemShapeType>(ns, "ParticleSystemShapeType",
                                                 {{"Sphere", ParticleSystemShapeType::Sphere},
                                                  {"Cone", ParticleSystemShapeType::Cone},
                                                  {"Box", ParticleSystemShapeType::Box}});
  // "None" is also a name in DirectorWrapMode, HideFlags and VideoAudioOutputMode. Names are
  // listed per enum, so each of these stands for its own enumerator and the repeats are intended.
  Registry::RegisterEnum<ParticleSystemStopAction>(ns, "ParticleSystemStopAction",
                                                  {{"None", ParticleSystemStopAction::None},
                                                   {"Disable", ParticleSystemStopAction::Disable},
                                                   {"Destroy", ParticleSystemStopAction::Destroy},
                                                   {"Callback", ParticleSystemStopAction::Callback}});
  // A separate enum from ParticleSystemStopAction above, despite the similar name; a new value has
  // to go into the table of the enum that declares it.
  Registry::RegisterEnum<ParticleSystemStopBehavior>(
      ns, "ParticleSystemStopBehavior",
      {{"StopEmittingAndClear", ParticleSystemStopBehavior::StopEmittingAndClear},
       {"StopEmitting", ParticleSystemStopBehavior::StopEmitting}});
  Registry::Register<MainModule>(ns, "MainModule");
  Registry::Register<ParticleBurst>(ns, "ParticleBurst");
  Registry::Register<EmissionModule>(ns, "EmissionModule");
  Registry::Register<ShapeModule>(ns, "ShapeModule");
  Registry::Register<ColorOverLifetimeModule>(ns, "ColorOverLifetimeModule");
  Registry::Register<SizeOverLifetimeModule>(ns, "SizeOverLifetimeModule");
  Registry::Register<ParticleSystem>(ns, "ParticleSystem");
  Registry::Register<ParticleSystemRenderer>(ns, "ParticleSystemRenderer");
}

// Puts the clip, track and binding types in before the timeline asset and the director, then adds
// the parser for timeline files.
void RegisterTimelineTypes(const char* ns) {
  using Reflect::Registry;
  Registry::RegisterEnum<DirectorWrapMode>(
      ns, "DirectorWrapMode",
      {{"Hold", DirectorWrapMode::Hold}, {"Loop", DirectorWrapMode::Loop}, {"None", DirectorWrapMode::None}});
  // The names differ from those of AnimatorUpdateMode: this table has "UnscaledGameTime" where
  // that one has "UnscaledTime", so text written for one does not match the other.
  Registry::RegisterEnum<DirectorUpdateMode>(ns, "DirectorUpdateMode",
                                            {{"GameTime", DirectorUpdateMode::GameTime},
                                             {"UnscaledGameTime", DirectorUpdateMode::UnscaledGameTime},
                                             {"Manual", DirectorUpdateMode::Manual}});
  Registry::RegisterEnum<PlayState>(ns, "PlayState", {{"Paused", PlayState::Paused}, {"Playing", PlayState::Playing}});
  Registry::Register<PlayableAsset>(ns, "PlayableAsset");
  Registry::Register<TimelineClip>(ns, "TimelineClip");
  Registry::Register<TrackAsset>(ns, "TrackAsset");
  Registry::Register<PlayableBinding>(ns, "PlayableBinding");
  Registry::Register<TimelineAsset>(ns, "TimelineAsset");
  Registry::Register<PlayableDirector>(ns, "PlayableDirector");
  // A .playable file is parsed as a TimelineAsset, although a PlayableAsset class is registered
  // above as well. Files of another playable type would need a parser that tells them apart, since
  // this function always calls TimelineAsset::Parse.
  Resources::AddAssetKind(".playable", +[](std::string_view text, const std::string& name) -> std::unique_ptr<Object> {
    return TimelineAsset::Parse(text, name);
  });
}

}  // namespace

// Runs straight through and tests no results. If one call throws, the calls after it are not made,
// so the later types and asset kinds would be absent. The existing note on CommandBuffer shows
// that order can matter, so add a new type next to its relatives and after whatever it extends.
void RegisterTypes() {
  using Reflect::Registry;
  // One literal serves this function, the three helpers and KeyName, so the registered namespace
  // is spelled once. It matches the C++ namespace by hand only; renaming that one would not change
  // this. A string literal lives as long as the program, so the pointer stays valid wherever it is
  // passed.
  constexpr const char* ns = "Engine";

  // The vector, quaternion and matrix types get their Bind from a separate Math class, while Color
  // and the value types after it name their own. The registered name is still the plain type's:
  // "Vector2", not "Vector2Math".
  Registry::RegisterValue<Vector2>(ns, "Vector2", &Vector2Math::Bind);
  Registry::RegisterValue<Vector3>(ns, "Vector3", &Vector3Math::Bind);
  Registry::RegisterValue<Vector4>(ns, "Vector4", &Vector4Math::Bind);
  Registry::RegisterValue<Quaternion>(ns, "Quaternion", &QuaternionMath::Bind);
  Registry::RegisterValue<Matrix4x4>(ns, "Matrix4x4", &Matrix4x4Math::Bind);
  Registry::RegisterValue<Color>(ns, "Color", &Color::Bind);
  Registry::RegisterValue<Rect>(ns, "Rect", &Rect::Bind);
  Registry::RegisterValue<LayerMask>(ns, "LayerMask", &LayerMask::Bind);
  Registry::RegisterValue<Bounds>(ns, "Bounds", &Bounds::Bind);
  Registry::RegisterValue<Ray>(ns, "Ray", &Ray::Bind);
  // Registered ahead of Touch, so the phase names are in place when that type is added.
  Registry::RegisterEnum<TouchPhase>(ns, "TouchPhase",
                                     {{"Began", TouchPhase::Began},
                                      {"Moved", TouchPhase::Moved},
                                      {"Stationary", TouchPhase::Stationary},
                                      {"Ended", TouchPhase::Ended},
                                      {"Canceled", TouchPhase::Canceled}});
  // The key names are not listed here: KeyName does its own registration and gets just the
  // namespace. A new key is added there, not in this function.
  KeyName::Register(ns);
  Registry::RegisterValue<Touch>(ns, "Touch", &Touch::Bind);

  Registry::RegisterEnum<LogType>(ns, "LogType",
                                  {{"Error", LogType::Error},
                                   {"Assert", LogType::Assert},
                                   {"Warning", LogType::Warning},
                                   {"Log", LogType::Log},
                                   {"Exception", LogType::Exception}});
  Registry::RegisterEnum<NetworkReachability>(
      ns, "NetworkReachability",
      {{"NotReachable", NetworkReachability::NotReachable},
       {"ReachableViaCarrierDataNetwork", NetworkReachability::ReachableViaCarrierDataNetwork},
       {"ReachableViaLocalAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork}});
  // HideFlags has no header of its own among the includes above, and neither have Object,
  // Component or YieldInstruction; they arrive through other engine headers. Trimming an include
  // that looks unused can therefore break these lines.
  Registry::RegisterEnum<HideFlags>(ns, "HideFlags",
                                   {{"None", HideFlags::None},
                                    {"HideInHierarchy", HideFlags::HideInHierarchy},
                                    {"HideInInspector", HideFlags::HideInInspector},
                                    {"DontSaveInEditor", HideFlags::DontSaveInEditor},
                                    {"NotEditable", HideFlags::NotEditable},
                                    {"DontSaveInBuild", HideFlags::DontSaveInBuild},
                                    {"DontUnloadUnusedAsset", HideFlags::DontUnloadUnusedAsset},
                                    {"DontSave", HideFlags::DontSave},
                                    {"HideAndDontSave", HideFlags::HideAndDontSave}});
  Registry::RegisterEnum<LoadSceneMode>(ns, "LoadSceneMode",
                                        {{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
  Registry::RegisterEnum<FogMode>(ns, "FogMode",
                                  {{"Linear", FogMode::Linear},
                                   {"Exponential", FogMode::Exponential},
                                   {"ExponentialSquared", FogMode::ExponentialSquared}});
  // Each row carries its own enumerator, so the order of the rows does not give the phases their
  // values. Moving a row changes nothing about a phase's number; that is set in the enum.
  Registry::RegisterEnum<FramePhase>(ns, "FramePhase",
                                     {{"Time", FramePhase::Time},
                                      {"Input", FramePhase::Input},
                                      {"FixedUpdate", FramePhase::FixedUpdate},
                                      {"Update", FramePhase::Update},
                                      {"LateUpdate", FramePhase::LateUpdate},
                                      {"Render", FramePhase::Render},
                                      {"EndOfFrame", FramePhase::EndOfFrame},
                                      {"Destroy", FramePhase::Destroy}});

  // "ARGB4444" is also in RenderTextureFormat below. They are enumerators of two different C++
  // types, so a format added for plain textures does not become a render-texture format, and one
  // meant for both needs a row in each table.
  Registry::RegisterEnum<TextureFormat>(ns, "TextureFormat",
                                       {{"ARGB4444", TextureFormat::ARGB4444},
                                        {"RGB24", TextureFormat::RGB24},
                                        {"RGBA32", TextureFormat::RGBA32}});
  Registry::RegisterEnum<RenderTextureFormat>(ns, "RenderTextureFormat",
                                             {{"ARGB32", RenderTextureFormat::ARGB32},
                                              {"ARGB4444", RenderTextureFormat::ARGB4444},
                                              {"Default", RenderTextureFormat::Default}});
  Registry::RegisterEnum<FilterMode>(ns, "FilterMode",
                                    {{"Point", FilterMode::Point},
                                     {"Bilinear", FilterMode::Bilinear},
                                     {"Trilinear", FilterMode::Trilinear}});
  Registry::RegisterEnum<PrimitiveType>(ns, "PrimitiveType",
                                       {{"Sphere", PrimitiveType::Sphere},
                                        {"Capsule", PrimitiveType::Capsule},
                                        {"Cylinder", PrimitiveType::Cylinder},
                                        {"Cube", PrimitiveType::Cube},
                                        {"Plane", PrimitiveType::Plane},
                                        {"Quad", PrimitiveType::Quad}});
  Registry::RegisterEnum<CameraClearFlags>(ns, "CameraClearFlags",
                                          {{"SolidColor", CameraClearFlags::SolidColor},
                                           {"Depth", CameraClearFlags::Depth},
                                           {"Nothing", CameraClearFlags::Nothing}});
  Registry::RegisterEnum<CameraEvent>(ns, "CameraEvent",
                                     {{"BeforeImageEffects", CameraEvent::BeforeImageEffects},
                                      {"AfterImageEffects", CameraEvent::AfterImageEffects}});
  Registry::RegisterEnum<TextureWrapMode>(
      ns, "TextureWrapMode",
      {{"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp}, {"Mirror", TextureWrapMode::Mirror}});
  Registry::RegisterEnum<TextAlignment>(
      ns, "TextAlignment",
      {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
  Registry::RegisterValue<TextStyle>(ns, "TextStyle", &TextStyle::Bind);
  // Three heights times three sides give nine rows, from "UpperLeft" to "LowerRight". The vertical
  // part comes first in each name, so "LeftUpper" would match nothing.
  Registry::RegisterEnum<TextAnchor>(ns, "TextAnchor",
                                    {{"UpperLeft", TextAnchor::UpperLeft},
                                     {"UpperCenter", TextAnchor::UpperCenter},
                                     {"UpperRight", TextAnchor::UpperRight},
                                     {"MiddleLeft", TextAnchor::MiddleLeft},
                                     {"MiddleCenter", TextAnchor::MiddleCenter},
                                     {"MiddleRight", TextAnchor::MiddleRight},
                                     {"LowerLeft", TextAnchor::LowerLeft},
                                     {"LowerCenter", TextAnchor::LowerCenter},
                                     {"LowerRight", TextAnchor::LowerRight}});

  Registry::RegisterValue<BoneWeight>(ns, "BoneWeight", &BoneWeight::Bind);
  // RectOffset goes in before GUIStyle, and GUIStyle before GUISkin, which keeps the simpler GUI
  // types ahead of the larger ones.
  Registry::RegisterValue<RectOffset>(ns, "RectOffset", &RectOffset::Bind);
  Registry::RegisterValue<GUIStyle>(ns, "GUIStyle", &GUIStyle::Bind);
  Registry::RegisterValue<GUISkin>(ns, "GUISkin", &GUISkin::Bind);
  // The enum is nested in GUILayoutOption, but its registered name is flat: "GUILayoutOptionKind"
  // has no separator where C++ writes GUILayoutOption::Kind. It is registered just before the
  // option type itself.
  Registry::RegisterEnum<GUILayoutOption::Kind>(ns, "GUILayoutOptionKind",
                                               {{"Width", GUILayoutOption::Kind::Width}, {"Height", GUILayoutOption::Kind::Height}});
  Registry::RegisterValue<GUILayoutOption>(ns, "GUILayoutOption", &GUILayoutOption::Bind);

  Registry::RegisterEnum<SendMessageOptions>(ns, "SendMessageOptions",
                                            {{"RequireReceiver", SendMessageOptions::RequireReceiver},
                                             {"DontRequireReceiver", SendMessageOptions::DontRequireReceiver}});

  // From here on the classes go in by type and name alone. Object comes first and the general
  // classes stand ahead of the special ones, such as Component before Transform and Behaviour
  // before MonoBehaviour; keep a new class below the one it derives from.
  Registry::Register<Object>(ns, "Object");
  Registry::Register<GameObject>(ns, "GameObject");
  Registry::Register<Component>(ns, "Component");
  Registry::Register<Transform>(ns, "Transform");
  Registry::Register<Behaviour>(ns, "Behaviour");
  Registry::Register<MonoBehaviour>(ns, "MonoBehaviour");
  Registry::Register<ObjectTemplate>(ns, "ObjectTemplate");
  Registry::Register<SceneAsset>(ns, "SceneAsset");
  Registry::Register<TextAsset>(ns, "TextAsset");
  // Texture stands ahead of Texture2D and RenderTexture, and further down Renderer ahead of
  // MeshRenderer, SkinnedMeshRenderer and SpriteRenderer, in the same general-first order.
  Registry::Register<Texture>(ns, "Texture");
  Registry::Register<Texture2D>(ns, "Texture2D");
  Registry::Register<RenderTexture>(ns, "RenderTexture");
  Registry::Register<Shader>(ns, "Shader");
  Registry::Register<Material>(ns, "Material");
  Registry::Register<ShaderVariantCollection>(ns, "ShaderVariantCollection");
  Registry::Register<Mesh>(ns, "Mesh");
  Registry::Register<MeshFilter>(ns, "MeshFilter");
  Registry::Register<Renderer>(ns, "Renderer");
  Registry::Register<MeshRenderer>(ns, "MeshRenderer");
  Registry::Register<SkinnedMeshRenderer>(ns, "SkinnedMeshRenderer");
  Registry::Register<SpriteRenderer>(ns, "SpriteRenderer");
  Registry::Register<Light>(ns, "Light");
  Registry::Register<Camera>(ns, "Camera");
  Registry::Register<ImageEffect>(ns, "ImageEffect");
  Registry::Register<Font>(ns, "Font");
  Registry::Register<DynamicFont>(ns, "DynamicFont");
  Registry::Register<BitmapFont>(ns, "BitmapFont");
  Registry::Register<TextMesh>(ns, "TextMesh");
  // The helpers run here rather than at the top, so Object, Component, Behaviour, Texture,
  // Material and Mesh are already registered when the animation, particle and timeline types go
  // in.
  RegisterAnimationTypes(ns);
  RegisterParticleTypes(ns);
  RegisterTimelineTypes(ns);

  Registry::RegisterEnum<QueryTriggerInteraction>(ns, "QueryTriggerInteraction",
                                                  {{"UseGlobal", QueryTriggerInteraction::UseGlobal},
                                                   {"Ignore", QueryTriggerInteraction::Ignore},
                                                   {"Collide", QueryTriggerInteraction::Collide}});
  // Hits and collisions are registered as value types with their Bind, unlike the colliders and
  // the Rigidbody below, which are registered as classes.
  Registry::RegisterValue<RaycastHit>(ns, "RaycastHit", &RaycastHit::Bind);
  Registry::RegisterValue<Collision>(ns, "Collision", &Collision::Bind);
  Registry::Register<Collider>(ns, "Collider");
  Registry::Register<BoxCollider>(ns, "BoxCollider");
  Registry::Register<SphereCollider>(ns, "SphereCollider");
  Registry::Register<CapsuleCollider>(ns, "CapsuleCollider");
  Registry::Register<MeshCollider>(ns, "MeshCollider");
  Registry::Register<Rigidbody>(ns, "Rigidbody");
  Registry::Register<Physics>(ns, "Physics");

  // The status enum and the hit type go in before the agent, source and surface classes, and
  // NavMesh itself comes last in the group.
  Registry::RegisterEnum<NavMeshPathStatus>(ns, "NavMeshPathStatus",
                                            {{"PathComplete", NavMeshPathStatus::PathComplete},
                                             {"PathPartial", NavMeshPathStatus::PathPartial},
                                             {"PathInvalid", NavMeshPathStatus::PathInvalid}});
  Registry::RegisterValue<NavMeshHit>(ns, "NavMeshHit", &NavMeshHit::Bind);
  Registry::Register<NavMeshAgent>(ns, "NavMeshAgent");
  Registry::Register<NavMeshSource>(ns, "NavMeshSource");
  Registry::Register<NavMeshSurface>(ns, "NavMeshSurface");
  Registry::Register<NavMesh>(ns, "NavMesh");
  // "Linear" is a name in FogMode too; the two rows belong to different enums and share nothing
  // but the spelling.
  Registry::RegisterEnum<AudioRolloffMode>(
      ns, "AudioRolloffMode", {{"Logarithmic", AudioRolloffMode::Logarithmic}, {"Linear", AudioRolloffMode::Linear}});
  Registry::Register<AudioClip>(ns, "AudioClip");
  Registry::Register<AudioSource>(ns, "AudioSource");
  Registry::Register<AudioListener>(ns, "AudioListener");
  Registry::Register<AudioSettings>(ns, "AudioSettings");
  // "RenderTexture" here names a mode, not the RenderTexture class registered earlier, just as
  // "AudioSource" in the next table is an output mode and not the component. Renaming one of the
  // classes should leave these strings alone.
  Registry::RegisterEnum<VideoRenderMode>(
      ns, "VideoRenderMode", {{"RenderTexture", VideoRenderMode::RenderTexture}, {"APIOnly", VideoRenderMode::APIOnly}});
  Registry::RegisterEnum<VideoAudioOutputMode>(
      ns, "VideoAudioOutputMode",
      {{"None", VideoAudioOutputMode::None}, {"AudioSource", VideoAudioOutputMode::AudioSource}});
  Registry::Register<VideoPlayer>(ns, "VideoPlayer");

  // The general YieldInstruction goes in ahead of the four wait types, the coroutine and the async
  // operation.
  Registry::Register<YieldInstruction>(ns, "YieldInstruction");
  Registry::Register<WaitForEndOfFrame>(ns, "WaitForEndOfFrame");
  Registry::Register<WaitForFixedUpdate>(ns, "WaitForFixedUpdate");
  Registry::Register<WaitForSeconds>(ns, "WaitForSeconds");
  Registry::Register<WaitForSecondsRealtime>(ns, "WaitForSecondsRealtime");
  Registry::Register<Coroutine>(ns, "Coroutine");
  Registry::Register<AsyncOperation>(ns, "AsyncOperation");
  Registry::Register<SceneSettings>(ns, "SceneSettings");
  // No preprocessor condition surrounds this line or its include, so JavaObject is registered on
  // whatever platform this is built for, and its header has to compile there.
  Registry::Register<JavaObject>(ns, "JavaObject");
  Registry::Register<Scene>(ns, "Scene");

  Registry::Register<Time>(ns, "Time");
  Registry::Register<Debug>(ns, "Debug");
  Registry::Register<Application>(ns, "Application");
  Registry::Register<Screen>(ns, "Screen");
  Registry::Register<Gyroscope>(ns, "Gyroscope");
  Registry::Register<Input>(ns, "Input");
  Registry::Register<SystemInfo>(ns, "SystemInfo");
  Registry::Register<SceneManager>(ns, "SceneManager");
  // This makes the class itself known to the registry and is separate from AddAssetKind. The
  // helpers called above have already added asset kinds by this point, so those calls cannot
  // depend on this line.
  Registry::Register<Resources>(ns, "Resources");
  Registry::Register<GraphicsDevice>(ns, "GraphicsDevice");
  Registry::Register<QualitySettings>(ns, "QualitySettings");
  Registry::Register<Graphics>(ns, "Graphics");
  Registry::Register<GL>(ns, "GL");
  Registry::Register<ScreenCapture>(ns, "ScreenCapture");
  // After Graphics, which it adds ExecuteCommandBuffer to.
  Registry::Register<CommandBuffer>(ns, "CommandBuffer");
  // The text painter goes in before GUI, and GUI before GUILayout.
  Registry::Register<TextPainter>(ns, "TextPainter");
  Registry::Register<GUI>(ns, "GUI");
  Registry::Register<GUILayout>(ns, "GUILayout");

  // The class behind a .prefab file is ObjectTemplate; no type named after the extension is
  // registered here.
  Resources::AddAssetKind(".prefab", +[](std::string_view text, const std::string& name) -> std::unique_ptr<Object> {
    return ObjectTemplate::Parse(text, name);
  });
  // Scene files become a SceneAsset, which is registered apart from Scene; this parser returns the
  // asset, not a Scene.
  Resources::AddAssetKind(".unity", +[](std::string_view text, const std::string& name) -> std::unique_ptr<Object> {
    return SceneAsset::Parse(text, name);
  });
  // One function is added under both extensions, so .wav and .ogg files take the same path. A
  // further sound extension can join the list only if AudioClip::Parse can read its format.
  for (const char* sound : {".wav", ".ogg"})
    Resources::AddAssetKind(sound, +[](std::string_view bytes, const std::string& name) -> std::unique_ptr<Object> {
      // The lambda cannot capture the loop variable and still become a function pointer, so the
      // extension is not passed on: Parse has just the bytes and the name to go by. The view
      // carries its own length, so zero bytes within the sound data do not cut it short.
      return AudioClip::Parse(bytes, name);
    });
  Resources::AddAssetKind(".shader", +[](std::string_view text, const std::string& name) -> std::unique_ptr<Object> {
    return Shader::Parse(text, name);
  });
  // A kind of its own beside .shader, although that extension's text begins this one: it has a
  // separate parser and yields a ShaderVariantCollection, not a Shader.
  Resources::AddAssetKind(".shadervariants",
                          +[](std::string_view text, const std::string& name) -> std::unique_ptr<Object> {
                            return ShaderVariantCollection::Parse(text, name);
                          });
}

}  // namespace Engine
