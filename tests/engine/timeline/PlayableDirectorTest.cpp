/*
 * Plays timelines parsed from JSON text through PlayableDirector and checks which notices their
 * clips receive, and in what order. SetUp registers the recording clip type, starts a Player that
 * steps 0.25 s a frame and parses a timeline of two overlapping clips. The type has to be
 * registered before Parse, which resolves each clip's "type" by name. Behaviours write into one
 * shared journal while the director plays, and the tests compare that journal entry by entry, so
 * an extra, absent or reordered notice fails them.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/frame/Time.h"
#include "engine/player/Player.h"
#include "engine/scene/AssetFormatError.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "reflect/Registry.h"

namespace TimelineTest {
namespace {

using ::testing::ElementsAre;

// One list shared by every behaviour and test, so that notices from different clips keep their
// order relative to each other. SetUp empties it, which also drops what an earlier test's teardown
// may have added.
std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

// A clip type as a program registers one: its behaviour writes every notice
// down as "<label>.<notice>", the frame's with the clip's local time and the
// name of the object bound to its track.
class RecordingClip : public Engine::PlayableAsset {
  REFLECT_CLASS(RecordingClip, Engine::PlayableAsset)
 public:
  std::string label;
  bool stopOnPlay = false;

  class Behaviour : public Engine::PlayableBehaviour {
   public:
    // Copies the label and the flag, so the behaviour keeps no reference to the clip.
    explicit Behaviour(const RecordingClip& clip) : label_(clip.label), stopOnPlay_(clip.stopOnPlay) {}
    void OnPlayableCreate(Engine::PlayableDirector& director) override {
      // Kept because OnBehaviourPlay gets no director of its own to stop.
      director_ = &director;
      note("create");
    }
    void OnPlayableDestroy() override { note("destroy"); }
    void OnBehaviourPlay() override {
      note("play");
      // Calls back into the director while it is still delivering this notice. The test with
      // "stopOnPlay" set depends on this re-entry.
      if (stopOnPlay_) director_->Stop();
    }
    void OnBehaviourPause() override { note("pause"); }
    void ProcessFrame(double localTime, Engine::Object* playerData) override {
      // The time is written in whole hundredths, so 0.25 becomes "frame 25". Quarter-second steps
      // are exact in binary, so the cast cuts nothing off. With nothing bound to the track, the
      // name and its space are left out.
      note("frame " + std::to_string(static_cast<int>(localTime * 100)) +
           (playerData != nullptr ? " " + playerData->name() : ""));
    }

   private:
    void note(const std::string& what) { journal().push_back(label_ + "." + what); }
    std::string label_;
    bool stopOnPlay_;
    Engine::PlayableDirector* director_ = nullptr;
  };

  std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::PlayableDirector&, Engine::GameObject*) override {
    // A new behaviour for each call, owned by the caller.
    return std::make_unique<Behaviour>(*this);
  }

  static void Bind(Reflect::ClassBuilder<RecordingClip>& b) {
    // These names are the keys that a clip's "fields" object uses in the timeline text. The
    // declared types count too: a string given for stopOnPlay is refused by Parse.
    b.Field("label", &RecordingClip::label).Field("stopOnPlay", &RecordingClip::stopOnPlay);
  }
};

// Two tracks: "Shake" with a at 0.25..0.75, "Roar" with b at 0.5..1.
const char* kTimeline = R"({"name": "Boss", "tracks": [
  {"name": "Shake", "clips": [{"name": "a", "start": 0.25, "duration": 0.5, "type": "Test.RecordingClip",
                                "fields": {"label": "a"}}]},
  {"name": "Roar", "clips": [{"start": 0.5, "duration": 0.5, "type": "Test.RecordingClip", "fields": {"label": "b"}}]}]})";

class Timelines : public testing::Test {
 protected:
  void SetUp() override {
    Reflect::Registry::Register<RecordingClip>("Test", "RecordingClip");
    journal().clear();
    // A frame is worth 0.25 s, so the clip times in kTimeline fall exactly on frames and four
    // frames cover its one second.
    player_ = std::make_unique<Engine::Player>(Engine::PlayerOptions{.fixedDt = 0.25, .unpaced = true});
    Engine::SceneManager::CreateScene("timeline");
    timeline_ = Engine::TimelineAsset::Parse(kTimeline, "Boss.playable");
  }
  void TearDown() override {
    // Scene objects go while the player and timeline_ still exist. The directors were given
    // timeline_ as a bare pointer, and that member is destroyed only after TearDown.
    Engine::SceneManager::UnloadAll();
    player_.reset();
  }

  Engine::PlayableDirector* MakeDirector(bool playOnAwake = false) {
    auto* director = (new Engine::GameObject("director"))->AddComponent<Engine::PlayableDirector>();
    // Set after AddComponent and still in time, because playing on awake takes effect in the next
    // frame that runs.
    director->playOnAwake = playOnAwake;
    director->SetPlayableAsset(timeline_.get());
    return director;
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) player_->RunFrame();
  }

  std::unique_ptr<Engine::Player> player_;
  std::unique_ptr<Engine::TimelineAsset> timeline_;
};

// The duration is the end of the latest clip, 0.5 + 0.5 = 1. Behaviours are created when play
// starts, before any clip is reached. A clip's end is exclusive: at 0.75 clip a gets a pause and
// no frame. Within a frame the tracks are served in order, so a's frame comes before b's play.
TEST_F(Timelines, ClipsHearOfTheirStartFramesAndEndInTimeOrder) {
  EXPECT_DOUBLE_EQ(timeline_->duration(), 1);
  MakeDirector(true);
  RunFrames(1);  // played on awake: time 0
  EXPECT_THAT(journal(), ElementsAre("a.create", "b.create"));
  journal().clear();
  RunFrames(4);  // 0.25, 0.5, 0.75, then the end
  EXPECT_THAT(journal(), ElementsAre("a.play", "a.frame 0",                   // 0.25
                                     "a.frame 25", "b.play", "b.frame 0",     // 0.5
                                     "a.pause", "b.frame 25",                 // 0.75
                                     "b.pause", "a.destroy", "b.destroy"));  // 1: the end stops it
}

TEST_F(Timelines, ABindingSetByStreamNameReachesItsTracksClips) {
  Engine::PlayableDirector* director = MakeDirector();
  auto* camera = new Engine::GameObject("Main Camera");
  // As scripts bind one: the first output whose stream name matches.
  for (const auto& output : timeline_->outputs())
    if (output->streamName() == "Roar") {
      // The output's source object is the key of the binding. It is the track itself, as the
      // lookups through tracks() below confirm.
      director->SetGenericBinding(output->sourceObject(), camera);
      break;
    }
  director->SetTime(0.5);
  // Play evaluates at once, without a frame being run. At 0.5 clip a is 0.25 into its span and b
  // is at its start, and only b's track has the camera bound.
  director->Play();
  EXPECT_THAT(journal(), ElementsAre("a.create", "b.create", "a.play", "a.frame 25", "b.play", "b.frame 0 Main Camera"));
  EXPECT_EQ(director->GetGenericBinding(timeline_->tracks()[1].get()), camera);
  EXPECT_EQ(director->GetGenericBinding(timeline_->tracks()[0].get()), nullptr);
}

// Pausing the director sends the running clip a pause, and resuming sends it play again without a
// second create. The two frames run in between leave the time at 0.25, so the frame after Resume
// lands on 0.5. Stop pauses both running clips, destroys the behaviours and sets the time back to
// 0.
TEST_F(Timelines, PauseResumeAndStop) {
  Engine::PlayableDirector* director = MakeDirector();
  director->Play();
  RunFrames(1);
  director->Pause();
  EXPECT_EQ(director->state(), Engine::PlayState::Paused);
  RunFrames(2);
  EXPECT_DOUBLE_EQ(director->time(), 0.25);
  director->Resume();
  RunFrames(1);
  director->Stop();
  EXPECT_DOUBLE_EQ(director->time(), 0);
  EXPECT_THAT(journal(), ElementsAre("a.create", "b.create", "a.play", "a.frame 0", "a.pause",  // paused at 0.25
                                     "a.play", "a.frame 25", "b.play", "b.frame 0",           // resumed: 0.5
                                     "a.pause", "b.pause", "a.destroy", "b.destroy"));
}

TEST_F(Timelines, WrapModesAtTheEnd) {
  struct Case {
    Engine::DirectorWrapMode mode;
    double time;
    Engine::PlayState state;
  };
  for (const Case& c : {Case{Engine::DirectorWrapMode::None, 0, Engine::PlayState::Paused},
                        Case{Engine::DirectorWrapMode::Hold, 1, Engine::PlayState::Playing},
                        Case{Engine::DirectorWrapMode::Loop, 0.25, Engine::PlayState::Playing}}) {
    Engine::PlayableDirector* director = MakeDirector();
    director->extrapolationMode = c.mode;
    director->Play();
    // Five frames make 1.25 s, a quarter past the end. None stops and goes back to 0, Hold stays
    // at 1 while still playing, and Loop wraps to 1.25 - 1 = 0.25.
    RunFrames(5);
    EXPECT_DOUBLE_EQ(director->time(), c.time) << static_cast<int>(c.mode);
    EXPECT_EQ(director->state(), c.state) << static_cast<int>(c.mode);
    // Removed at once, so that this director does not run on during the next case's frames.
    Engine::Object::DestroyImmediate(director->gameObject());
  }
}

TEST_F(Timelines, UnscaledDirectorsMoveWhileTheGameIsPaused) {
  Engine::PlayableDirector* scaled = MakeDirector();
  Engine::PlayableDirector* unscaled = MakeDirector();
  unscaled->timeUpdateMode = Engine::DirectorUpdateMode::UnscaledGameTime;
  scaled->Play();
  unscaled->Play();
  Engine::Time::SetTimeScale(0);
  // With the scale at 0 the scaled director gains nothing, while the unscaled one gains 2 x 0.25 =
  // 0.5.
  RunFrames(2);
  Engine::Time::SetTimeScale(1);
  EXPECT_DOUBLE_EQ(scaled->time(), 0);
  EXPECT_DOUBLE_EQ(unscaled->time(), 0.5);
}

TEST_F(Timelines, AClipThatStopsItsDirectorFromItsOwnNoticeIsSafe) {
  auto timeline = Engine::TimelineAsset::Parse(R"({"tracks": [{"name": "T", "clips": [
      {"start": 0, "duration": 1, "type": "Test.RecordingClip", "fields": {"label": "s", "stopOnPlay": true}}]}]})",
                                               "Stop.playable");
  Engine::PlayableDirector* director = MakeDirector();
  director->SetPlayableAsset(timeline.get());
  // The clip starts at 0, so Play itself delivers its first notice and Stop runs inside Play. No
  // frame notice follows, yet pause and destroy each arrive once.
  director->Play();
  EXPECT_THAT(journal(), ElementsAre("s.create", "s.play", "s.pause", "s.destroy"));
  EXPECT_EQ(director->state(), Engine::PlayState::Paused);
}

// Each text breaks one rule. The message has to be the file name given to Parse, the path to the
// field with indexes from 0, and the reason. A type that is not registered and a registered type
// that is no clip get different reasons.
TEST_F(Timelines, ABadTimelineNamesTheFileAndTheField) {
  struct Bad {
    const char* text;
    const char* message;
  };
  for (const Bad& c : std::vector<Bad>{
           {R"({"tracks": [{"name": "T", "clips": [{"start": 0, "duration": 1, "type": "Test.Nothing"}]}]})",
            "Bad.playable: tracks[0].clips[0].type: unknown clip type 'Test.Nothing'"},
           {R"({"tracks": [{"name": "T", "clips": [{"start": 0, "duration": 1, "type": "Engine.GameObject"}]}]})",
            "Bad.playable: tracks[0].clips[0].type: 'Engine.GameObject' is not a clip type"},
           {R"({"tracks": [{"name": "T", "clips": [{"start": 0, "duration": 0, "type": "Test.RecordingClip"}]}]})",
            "Bad.playable: tracks[0].clips[0].duration: a clip needs a duration above 0"},
           {R"({"tracks": [{"name": "T", "clips": [{"start": 0, "duration": 1, "type": "Test.RecordingClip",
               "fields": {"stopOnPlay": "yes"}}]}]})",
            "Bad.playable: tracks[0].clips[0].fields.stopOnPlay: boolean expected, got string"},
           {R"({"tracks": [{"name": "T"}, {"name": "T"}]})", "Bad.playable: tracks[1].name: a second track of this name"},
           {R"({"tracks": [{"clips": []}]})", "Bad.playable: tracks[0].name: string expected, got nil"},
       }) {
    try {
      Engine::TimelineAsset::Parse(c.text, "Bad.playable");
      // Reached only if Parse returns normally. An exception of another type passes the catch
      // below and fails the test as well.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Engine::AssetFormatError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace TimelineTest
