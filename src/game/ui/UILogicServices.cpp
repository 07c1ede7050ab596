// The services a form gives its script: windows, entities in placeholders,
// typewriter text, videos, the one-frame wait.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/log/Debug.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/video/VideoPlayer.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventComponent.h"
#include "framework/reference/ReferencePool.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/ui/UIForm.h"
#include "game/core/AssetUtility.h"
#include "game/core/ClientApp.h"
#include "game/core/YieldHelper.h"
#include "game/entity/EntityExtension.h"
#include "game/ui/GetOrCreateWindowEventArgs.h"
#include "game/ui/GoWarperData.h"
#include "game/ui/UIAssets.h"
#include "game/ui/UIInjection.h"
#include "game/ui/UILogic.h"
#include "game/ui/UILuaData.h"
#include "game/ui/UIViewExtension.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GLoader.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"
#include "uikit/GoWrapper.h"
#include "uikit/Stage.h"
#include "uikit/TypingEffect.h"
#include "uikit/UIPackage.h"

namespace Game::Runtime {

namespace {

// A linear search that compares the object a handle reaches now. An entry whose object is gone can
// therefore match a null key, which is why callers working from a handle need to test it for null
// as well.
template <class Entries, class Key>
auto findEntry(Entries& entries, const Key* key) {
  return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first.Get() == key; });
}

Framework::Entity* entityOn(Engine::GameObject* object) {
  return object != nullptr ? object->GetComponent<Framework::Entity>() : nullptr;
}

void writeFileReplacing(const std::filesystem::path& file, const Reflect::Bytes& bytes) {
  std::filesystem::path partial = file;
  // The suffix is added to the whole name: "intro.mp4" is first written as "intro.mp4.part" in the
  // same folder, so the later rename stays within it.
  partial += ".part";
  {
    // The inner block closes the stream before the file is renamed. A write that fails here throws
    // while the old file is still in place.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + partial.string());
  }
  // The old file goes only once the new bytes have been written. A missing old file is no error
  // for remove, so the first write of a name takes the same path.
  std::filesystem::remove(file);
  std::filesystem::rename(partial, file);
}

}  // namespace

// --- windows ---

void UILogic::SetScriptVariable(const std::string& name, UIKit::GObject* object) {
  // A form without a script has no table to write to, so its windows are made without variables.
  if (Method_) Method_->scriptEnv.Set(name, Reflect::Variant::FromObject(object));
}

UIKit::GObject* UILogic::GetOrCreateWindow(const std::string& windowName, UIKit::GComponent* parent,
                                           bool IsClearParentChilds) {
  UIKit::GObject* window = nullptr;
  // The map keeps handles, so a window disposed elsewhere reads as null here. It is then made
  // again and its entry overwritten below.
  if (auto known = m_WindowMap.find(windowName); known != m_WindowMap.end()) window = known->second.Get();
  if (window == nullptr) {
    UIAssets* assets = m_Assets.Get();
    UIKit::UIPackage* package = assets != nullptr ? assets->Package() : nullptr;
    window = package != nullptr ? package->CreateObject(windowName) : nullptr;
    // Nothing has been recorded yet, so an unknown name, or a form without a package, can be tried
    // again later.
    if (window == nullptr) return nullptr;
    if (UIKit::GComponent* component = window->asCom()) component->drawCallBatching = true;
    m_WindowMap[windowName] = Reflect::Handle<UIKit::GObject>(window);
    if (windowName == "Main") {
      UIKit::GComponent* component = window->asCom();
      UIKit::GObject* button = component != nullptr ? component->GetChild("_CloseUIButton") : nullptr;
      m_CloseBttun = Reflect::Handle<UIKit::GObject>(button);
      if (button != nullptr) {
        // The click handler holds a handle and not `this`, so a click that arrives after the form
        // is gone does nothing.
        Reflect::Handle<UILogic> self(this);
        button->SetOnClick(std::make_shared<Reflect::FunctionCallable<void>>(std::function<void()>([self] {
          if (UILogic* logic = self.Get()) logic->OnClickClose();
        })));
      }
    }
    // Variables are bound only when the window is made, so IsAutoVariable and the injections must
    // be set before the first request for it. Inject runs second, so an explicit binding replaces
    // a scanned one of the same name.
    if (IsAutoVariable) ScanAutoInjectionVariable(window);
    Inject(windowName, window);
  }
  // Without a parent the window goes to the UI root. Clearing comes before adding, so the window
  // itself stays even if it was already a child of that holder.
  UIKit::GComponent* holder = parent != nullptr ? parent : &UIKit::GRoot::inst();
  if (IsClearParentChilds) holder->RemoveChildren();
  holder->AddChild(window);
  if (windowName == "Main") window->MakeFullScreen();
  // Fired on each successful call, also when the window already existed, so listeners cannot take
  // the event as a sign of a new window.
  if (Framework::EventComponent* events = ClientApp::Event()) {
    Framework::UIForm* form = GetUIForm();
    auto e = Framework::ReferencePool::Acquire<GetOrCreateWindowEventArgs>();
    e->Fill(gameObject()->name(), windowName, window, form->SerialId(),
            FormGroupName(),
            luaData ? luaData->AsUserData() : std::any());
    events->Fire(this, std::move(e));
  }
  return window;
}

void UILogic::InjectionVariable(std::vector<Reflect::Ref<UIInjection>> uIInjection) {
  m_UIComponentInjections = std::move(uIInjection);
}

void UILogic::ScanAutoInjectionVariable(UIKit::GObject* obj) {
  const std::string& name = obj->name;
  // A prefix needs three characters. "mx_title" becomes the script variable "mx_title" with its
  // prefix kept, while a graph named "ef_fire" gets the effect whose path is built from "fire".
  if (name.size() > 2) {
    const std::string_view prefix = std::string_view(name).substr(0, 3);
    if (prefix == "mx_") {
      SetScriptVariable(name, obj);
    } else if (prefix == "ef_") {
      if (auto* graph = dynamic_cast<UIKit::GGraph*>(obj))
        AttachEntity(graph, AssetUtility::GetEffectPath(name.substr(3)), "Effect", {});
    }
  }
  // The walk goes on below objects that were bound themselves, so a marked child inside a marked
  // component is found too.
  if (UIKit::GComponent* component = obj->asCom())
    for (int i = 0; i < component->numChildren(); ++i) ScanAutoInjectionVariable(component->GetChildAt(i));
}

void UILogic::Inject(const std::string& windowName, UIKit::GObject* window) {
  // Only the first injection naming this window is used; a second one with the same ComponentName
  // has no effect.
  const auto match = std::find_if(m_UIComponentInjections.begin(), m_UIComponentInjections.end(),
                                  [&](const Reflect::Ref<UIInjection>& i) { return i && i->ComponentName == windowName; });
  if (match == m_UIComponentInjections.end()) return;
  const UIInjection& bindings = **match;
  SetScriptVariable(bindings.WindowName, window);
  for (const Reflect::Ref<Injection>& injection : bindings.injections) {
    if (!injection) continue;
    const std::string& path = injection->ComponentName;
    UIKit::GObject* reached = window;
    bool missing = false;
    // Walks down one child for each part between dots. For "a.b" the dot is at 1, so "a" is looked
    // up and start becomes 2; no further dot is found, min gives 3, "b" is looked up and start 4
    // ends the loop.
    for (std::size_t start = 0; start <= path.size();) {
      const std::size_t dot = std::min(path.find('.', start), path.size());
      const std::string segment = path.substr(start, dot - start);
      start = dot + 1;
      UIKit::GComponent* component = reached->asCom();
      if (component == nullptr) {
        // Unlike a missing child, this leaves `missing` false: the variable is still set, to the
        // last object reached.
        Engine::Debug::LogError("child.asCom ComponentName: " + path + "   " + segment);
        break;
      }
      UIKit::GObject* child = component->GetChild(segment);
      if (child == nullptr) {
        Engine::Debug::LogError("ComponentName: " + path + "   " + segment);
        // One binding that cannot be found is logged and skipped, and the remaining ones are still
        // made.
        missing = true;
        break;
      }
      reached = child;
    }
    if (!missing) SetScriptVariable(injection->VariableName, reached);
  }
}

// --- entities in placeholders ---

int UILogic::PoolEntity(const UIKit::GGraph* graph) const {
  const auto at = std::find_if(poolEntity_.begin(), poolEntity_.end(),
                               [&](const auto& entry) { return entry.first.Get() == graph; });
  return at != poolEntity_.end() ? at->second : 0;
}

int UILogic::AttachEntity(UIKit::GGraph* graph, const std::string& AssetName, const std::string& group,
                          const std::any& userData, bool isPre) {
  if (graph == nullptr) throw std::invalid_argument("AttachEntity: the graph is nil");
  if (isPre) {
    // The placeholder shows a copy of the loading model until the entity arrives and takes its
    // place in OnShowEntitySuccess. Without a model the request simply goes on.
    if (Engine::ObjectTemplate* model = ClientApp::LoadingModel.Get()) {
      Engine::GameObject* copy = model->Instantiate();
      UIViewExtension::SetGoWrapperTarget(graph, copy);
      const Reflect::Variant args[] = {Reflect::Variant::FromObject(graph), Reflect::Variant::FromObject(copy),
                                       Reflect::Variant(userData)};
      Call("OnAttachLoadingModel", args);
    }
  }
  // The same asset from the same group already in this placeholder is not loaded again: the script
  // gets its callback at once and the present id comes back. With the loading model just put in,
  // the wrapper's target is no longer that entity, so a new one is requested.
  if (findEntry(poolEntity_, graph) != poolEntity_.end()) {
    UIKit::GoWrapper* wrapper = graph->displayObject();
    Framework::Entity* shown = entityOn(wrapper != nullptr ? wrapper->wrapTarget() : nullptr);
    Framework::EntityGroup* shownGroup = shown != nullptr ? shown->GetEntityGroup() : nullptr;
    if (shownGroup != nullptr && shownGroup->Name() == group && shown->EntityAssetName() == AssetName) {
      const Reflect::Variant args[] = {Reflect::Variant::FromObject(graph), Reflect::Variant::FromObject(shown),
                                       Reflect::Variant(userData)};
      Call("OnAttachEntity", args);
      return shown->Id();
    }
  }
  // The graph and the user data travel with the request and come back in the success event, which
  // is how the answer finds its placeholder.
  const int id = EntityExtension::ShowEmptyEntity(EntityExtension::Component(), AssetName, group,
                                                  std::any(Reflect::Ref<GoWarperData>(new GoWarperData(graph, userData))));
  // OnShowEntitySuccess accepts only ids in this list, and a close before the entity arrives uses
  // it to hide what is still on its way.
  waitEntitysID_.push_back(id);
  return id;
}

void UILogic::OnShowEntitySuccess(Reflect::Object*, Framework::GameEventArgs& e) {
  auto* shown = dynamic_cast<Framework::ShowEntitySuccessEventArgs*>(&e);
  Framework::Entity* entity = shown != nullptr ? shown->GetEntity() : nullptr;
  if (entity == nullptr) return;
  // The event is raised for entities of other forms and systems too; an id this form is not
  // waiting for is left alone.
  const auto waiting = std::find(waitEntitysID_.begin(), waitEntitysID_.end(), entity->Id());
  if (waiting == waitEntitysID_.end()) return;
  waitEntitysID_.erase(waiting);
  const Reflect::Ref<GoWarperData> data = GoWarperData::From(shown->UserData);
  if (!data) return;
  UIKit::GGraph* graph = data->ui.Get();
  // The placeholder may have been disposed while the entity was loading; then there is nowhere to
  // show it and the script is not called.
  if (graph == nullptr) return;
  Engine::GameObject* object = entity->gameObject();
  UIKit::GoWrapper* wrapper = UIViewExtension::SetGoWrapperTarget(graph, object);
  // Unscaled time keeps these animations at normal speed when game time is slowed or paused.
  for (Engine::Animator* animator : object->GetComponentsInChildren<Engine::Animator>(true))
    animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
  wrapper->supportStencil = true;
  // A placeholder has one entry, so a new entity replaces the id of the one before. PoolEntity and
  // the release at close then refer to the new one.
  if (auto at = findEntry(poolEntity_, graph); at != poolEntity_.end())
    at->second = entity->Id();
  else
    poolEntity_.emplace_back(Reflect::Handle<UIKit::GGraph>(graph), entity->Id());
  // Position and rotation are reset after the object has been put into the wrapper, so it sits at
  // the placeholder's origin whatever it had before.
  object->transform()->SetLocalPosition({0, 0, 0});
  object->transform()->SetLocalEulerAngles({0, 0, 0});
  const Reflect::Variant args[] = {Reflect::Variant::FromObject(graph), Reflect::Variant::FromObject(entity),
                                   Reflect::Variant(data->userData)};
  Call("OnAttachEntity", args);
  // Set after the callback, so it overrides a queue chosen there. ReleaseOnClose sets 2000 when
  // the entity is taken out.
  wrapper->renderQueue = 3000;
}

void UILogic::SubscribeEntityShows(bool subscribe) {
  // The flag spares the pooled form a new handler at each open. Without an event component it
  // stays unchanged, so the next call tries again.
  if (entityShowsSubscribed_ == subscribe) return;
  Framework::EventComponent* events = ClientApp::Event();
  if (events == nullptr) return;
  const int id = Framework::ShowEntitySuccessEventArgs::EventId();
  const auto handler = Framework::EventHandler::Of(this, &UILogic::OnShowEntitySuccess);
  entityShowsSubscribed_ = subscribe;
  // Check tells whether this handler is registered now; nothing is done when that already agrees,
  // which prevents a second subscription and a removal of one that is absent.
  if (events->Check(id, handler) == subscribe) return;
  if (subscribe)
    events->Subscribe(id, handler);
  else
    events->Unsubscribe(id, handler);
}

// --- typewriter ---

UILogic::TypingEffectInfo* UILogic::FindTyping(const UIKit::GTextField* field) {
  // Each record has its own allocation, so the pointer returned stays valid when the list grows,
  // but not after the entry is erased.
  const auto at = findEntry(typingDic_, field);
  return at != typingDic_.end() ? at->second.get() : nullptr;
}

const UILogic::TypingEffectInfo* UILogic::Typing(const UIKit::GTextField* field) const {
  return const_cast<UILogic*>(this)->FindTyping(field);
}

void UILogic::PrintText(UIKit::GTextField* field, const std::string& text, int interval,
                        std::function<void()> onComplete) {
  if (field == nullptr) throw std::invalid_argument("PrintText: the text field is nil");
  TypingEffectInfo* info = FindTyping(field);
  if (info == nullptr) {
    auto made = std::make_unique<TypingEffectInfo>();
    made->typingEffect = Reflect::Ref<UIKit::TypingEffect>(new UIKit::TypingEffect(field));
    info = made.get();
    typingDic_.emplace_back(Reflect::Handle<UIKit::GTextField>(field), std::move(made));
  }
  // The effect was given the field and never sees the text, so the new text has to be in the field
  // before Start.
  field->SetText(text);
  info->onComplete = std::move(onComplete);
  // A run still going is replaced: its timer is deleted, and its onComplete has been overwritten
  // without being called.
  if (info->TimerID != -1) {
    DeleteTimer(info->TimerID);
    info->TimerID = -1;
  }
  info->typingEffect->Start();
  Reflect::Handle<UIKit::GTextField> handle(field);
  Reflect::Handle<UILogic> self(this);
  // The interval is also the first delay, so with 50 the first step comes after 50 ms and the next
  // at 100. The callback holds handles, because the form or the field may be gone when the timer
  // fires.
  info->TimerID = CreateTimer(interval, interval, [self, handle](int) {
    UILogic* logic = self.Get();
    return logic != nullptr && logic->TypeNext(handle);
  });
}

bool UILogic::TypeNext(const Reflect::Handle<UIKit::GTextField>& field) {
  TypingEffectInfo* info = FindTyping(field.Get());
  // The field is tested as well as the record, since a null key can find the entry of a field that
  // is gone.
  if (info == nullptr || field.Get() == nullptr) return false;
  if (info->typingEffect->PrintNext()) return true;
  // onComplete may start the field again (a new timer) or close the form
  // (the record goes): only this run's timer is deleted.
  const int finished = info->TimerID;
  // The callback is copied before it runs, because it may replace info->onComplete or remove the
  // record while it is still executing.
  if (std::function<void()> done = info->onComplete) done();
  DeleteTimer(finished);
  // The record is looked up again, as `info` may be dead by now. If the finished timer was 7 and
  // the callback started a run with timer 9, the ids differ and the new run is kept.
  if (TypingEffectInfo* after = FindTyping(field.Get()); after != nullptr && after->TimerID == finished)
    after->TimerID = -1;
  return false;
}

void UILogic::CancelPrint(UIKit::GTextField* field, bool IsPrintALL, bool IsOnComplete) {
  if (field == nullptr) return;
  TypingEffectInfo* info = FindTyping(field);
  if (info == nullptr) return;
  // The run is stopped before its callback is called, so a callback that starts the field again is
  // not cancelled by this method.
  std::function<void()> done = StopTyping(*info);
  if (IsPrintALL) field->SetText(field->text());
  if (IsOnComplete && done) done();
}

std::function<void()> UILogic::StopTyping(TypingEffectInfo& info) {
  if (info.TimerID != -1) DeleteTimer(info.TimerID);
  info.TimerID = -1;
  info.typingEffect->Cancel();
  // The callback is handed to the caller and leaves the record, so it cannot run a second time.
  // CancelPrint may call it; ReleaseOnClose drops it, so closing a form does not report the text
  // as finished.
  return std::exchange(info.onComplete, nullptr);
}

// --- video ---

UILogic::videoRes* UILogic::FindVideo(const UIKit::GLoader* loader) {
  const auto at = findEntry(poolVideos_, loader);
  return at != poolVideos_.end() ? at->second.get() : nullptr;
}

const UILogic::videoRes* UILogic::Video(const UIKit::GLoader* loader) const {
  return const_cast<UILogic*>(this)->FindVideo(loader);
}

void UILogic::PlayVideo(UIKit::GLoader* loader, const std::string& VideoName, LoaderCallback startCallback,
                        LoaderCallback action) {
  if (loader == nullptr) {
    Engine::Debug::LogError("loader is nil");
    return;
  }
  if (FindVideo(loader) != nullptr) return;
  Framework::ResourceComponent* resources = ClientApp::Resource();
  if (resources == nullptr) throw std::runtime_error("PlayVideo: there is no resource component");
  Reflect::Handle<UIKit::GLoader> handle(loader);
  auto res = std::make_unique<videoRes>();
  // The number tells loads for the same loader apart. A play takes 1, a stop removes it and a new
  // play takes 2; when load 1 arrives, the record says 2 and the asset is given back.
  const int request = res->request = ++videoRequests_;
  // Entered before the load starts, so a second PlayVideo during the load is ignored and the
  // load's callbacks can find the record.
  poolVideos_.emplace_back(handle, std::move(res));
  Reflect::Handle<UILogic> self(this);
  resources->LoadAsset(
      AssetUtility::GetVideoPath(VideoName),
      [self, handle, request, VideoName, startCallback, action](const std::string&, Engine::Object* asset,
                                                                const std::any&) {
        if (UILogic* logic = self.Get()) {
          logic->VideoLoaded(handle, request, VideoName, asset, startCallback, action);
        } else if (Framework::ResourceComponent* resources = ClientApp::Resource()) {
          // With the form gone no one else holds the asset, so the callback has to give it back
          // itself.
          resources->UnloadAsset(asset);
        }
      },
      [self, handle, request](const std::string&, const std::string&, const std::any&) {
        UILogic* logic = self.Get();
        if (logic == nullptr) return;
        // A failed load removes only its own record, so the loader can play again while a newer
        // request stays untouched.
        if (auto at = findEntry(logic->poolVideos_, handle.Get());
            at != logic->poolVideos_.end() && at->second->request == request)
          logic->poolVideos_.erase(at);
      });
}

void UILogic::VideoLoaded(const Reflect::Handle<UIKit::GLoader>& loader, int request, const std::string& VideoName,
                          Engine::Object* asset, LoaderCallback startCallback, LoaderCallback action) {
  Framework::ResourceComponent* resources = ClientApp::Resource();
  // The loader may be gone, the video stopped or asked for again while the asset was loading. In
  // each case the result is unwanted.
  videoRes* res = loader.Get() != nullptr ? FindVideo(loader.Get()) : nullptr;
  if (res == nullptr || res->request != request) {
    resources->UnloadAsset(asset);
    return;
  }
  auto* bytes = dynamic_cast<Engine::TextAsset*>(asset);
  const std::filesystem::path folder = Engine::Application::persistentDataPath() + "/deVideos";
  try {
    if (bytes == nullptr) throw std::runtime_error("the video asset " + asset->name() + " holds no bytes");
    std::filesystem::create_directories(folder);
    // The player reads from a path and not from memory, so the bytes are written to disk first.
    // The file takes the asset's name, and the path built from VideoName below must lead to it.
    writeFileReplacing(folder / asset->name(), bytes->bytes());
  } catch (const std::exception& e) {
    resources->UnloadAsset(asset);
    // Erasing the record frees the loader for another try and makes `res` invalid, so the method
    // has to return here.
    poolVideos_.erase(findEntry(poolVideos_, loader.Get()));
    Engine::Debug::LogError(std::string("PlayVideo: ") + e.what());
    return;
  }
  // The bytes are on disk now, so the asset is not kept while the video plays.
  resources->UnloadAsset(asset);

  auto* video = new Engine::GameObject("Video " + VideoName);
  res->video = Reflect::Handle<Engine::GameObject>(video);
  // The object outlives a change of scene, so it goes only when ReleaseVideo destroys it.
  Engine::Object::DontDestroyOnLoad(video);
  auto* audio = video->GetComponent<Engine::AudioSource>();
  if (audio == nullptr) audio = video->AddComponent<Engine::AudioSource>();
  auto* player = video->GetComponent<Engine::VideoPlayer>();
  if (player == nullptr) player = video->AddComponent<Engine::VideoPlayer>();
  player->audioOutputMode = Engine::VideoAudioOutputMode::AudioSource;
  player->SetControlledAudioTrackCount(1);
  player->EnableAudioTrack(0, true);
  player->SetTargetAudioSource(0, audio);
  player->renderMode = Engine::VideoRenderMode::RenderTexture;
  player->SetUrl(AssetUtility::GetDeVideoPath(VideoName));

  UIKit::GLoader* shownIn = loader.Get();
  // The target takes the loader's size in whole pixels and at least 1 each way: 320.7 by 0 gives
  // 320 by 1.
  res->target = std::make_unique<Engine::RenderTexture>(std::max(1, static_cast<int>(shownIn->width())),
                                                        std::max(1, static_cast<int>(shownIn->height())), 24);
  player->SetTargetTexture(res->target.get());
  shownIn->SetTexture(res->target.get());

  Reflect::Handle<UILogic> self(this);
  Reflect::Handle<Engine::GameObject> mine(video);
  // Events of a video that has been stopped meanwhile are not passed on.
  auto current = [self, loader, mine]() -> UILogic* {
    UILogic* logic = self.Get();
    if (logic == nullptr || loader.Get() == nullptr) return nullptr;
    const videoRes* playing = logic->FindVideo(loader.Get());
    // Comparing the game object tells this video from a later one in the same loader, whose record
    // holds a different object.
    return playing != nullptr && playing->video.Get() == mine.Get() ? logic : nullptr;
  };
  player->loopPointReached = [current, loader, action](Engine::VideoPlayer*) {
    UILogic* logic = current();
    if (logic == nullptr) return;
    // Stopped before the script's callback, because PlayVideo ignores a loader that still has a
    // record. This way `action` can start the next video in the same loader.
    logic->StopVideo(loader.Get());
    if (action) action(loader.Get());
  };
  player->prepareCompleted = [current, loader, startCallback](Engine::VideoPlayer*) {
    if (current() != nullptr && startCallback) startCallback(loader.Get());
  };
  // Play comes last, when the target and both handlers are in place, so no event of this video is
  // missed.
  player->Play();
}

void UILogic::StopVideo(UIKit::GLoader* loader) {
  if (loader == nullptr) return;
  const auto at = findEntry(poolVideos_, loader);
  if (at == poolVideos_.end()) return;
  // The record leaves the list before the release, so nothing called meanwhile can find a video
  // that is half torn down.
  std::unique_ptr<videoRes> res = std::move(at->second);
  poolVideos_.erase(at);
  ReleaseVideo(loader, *res);
}

void UILogic::StopVideos() {
  // The list is emptied first and the loop runs over the old contents, so a change to poolVideos_
  // during the release cannot disturb it.
  for (auto& [loader, res] : std::exchange(poolVideos_, {})) ReleaseVideo(loader.Get(), *res);
}

void UILogic::ReleaseVideo(UIKit::GLoader* loader, videoRes& res) {
  // A video still loading has no object yet and nothing to stop; its load notices the missing
  // record and returns the asset when it arrives.
  if (Engine::GameObject* video = res.video.Get()) {
    if (auto* player = video->GetComponent<Engine::VideoPlayer>()) {
      if (player->isPlaying()) player->Stop();
      // The render texture is destroyed with the record soon after this call, so the player and
      // the loader must both let go of it first.
      if (Engine::RenderTexture* target = player->targetTexture()) {
        target->Release();
        player->SetTargetTexture(nullptr);
      }
    }
    if (loader != nullptr) loader->SetTexture(nullptr);
    Engine::Object::Destroy(video);
  }
  if (Engine::Object* asset = res.Asset.Get())
    if (Framework::ResourceComponent* resources = ClientApp::Resource()) resources->UnloadAsset(asset);
}

// --- the rest ---

Engine::Camera* UILogic::GetUICamera() const {
  // Asking for the camera must not create a stage, so null is returned while there is none.
  UIKit::Stage* stage = UIKit::Stage::instIfExists();
  return stage != nullptr ? stage->stageCamera() : nullptr;
}

Engine::Routine UILogic::WaitOneFrame(std::function<void()> act) {
  // `act` is taken by value and lives in the coroutine, so it is still valid after the wait
  // although the caller has long returned.
  co_yield YieldHelper::EndOfFrame();
  if (act) act();
}

// --- release ---

void UILogic::ReleaseOnClose() {
  for (auto& [graph, id] : poolEntity_) {
    // The placeholder may be gone or have no wrapper; the entity is hidden by its id in either
    // case.
    UIKit::GoWrapper* wrapper = graph.Get() != nullptr ? graph->displayObject() : nullptr;
    if (wrapper != nullptr) {
      if (Engine::GameObject* shown = wrapper->wrapTarget()) {
        wrapper->renderQueue = 2000;
        // The object is switched off and detached before its entity is hidden, so the wrapper does
        // not hold on to an object that has gone back to the entity system.
        shown->SetActive(false);
        wrapper->SetWrapTarget(nullptr);
      }
    }
    EntityExtension::SafeHideEntity(EntityExtension::Component(), id);
  }
  poolEntity_.clear();
  // Entities still loading are hidden by id as well. The list is emptied first, so a late success
  // event finds no match and is ignored.
  for (int id : std::exchange(waitEntitysID_, {})) EntityExtension::SafeHideEntity(EntityExtension::Component(), id);
  // The windows stay in the map, so GetOrCreateWindow finds them again when the pooled form is
  // opened next.
  for (auto& [name, window] : m_WindowMap) {
    if (UIKit::GObject* shown = window.Get()) {
      shown->RemoveEventListeners();
      shown->SetVisible(false);
    }
  }
  // The callbacks that StopTyping returns are dropped on purpose, and the effects are cancelled
  // before their records are destroyed.
  for (auto& [field, info] : typingDic_) StopTyping(*info);
  typingDic_.clear();
  StopVideos();
}

void UILogic::ReleaseOnClear() {
  for (auto& [name, window] : m_WindowMap)
    if (UIKit::GObject* shown = window.Get()) shown->Dispose();
  // Usually empty after a close, but quitting can reach this with videos playing, and their
  // objects would not go with the scene.
  StopVideos();
  // Clearing the map after the disposal leaves a second Clear no window to dispose again.
  m_WindowMap.clear();
}

}  // namespace Game::Runtime
