/*
 * Turns a timeline's JSON into a TimelineAsset, working from the root down through tracks and
 * clips to each clip's asset. Every level checks its keys first, and a wrong value fails at its
 * own field. The timeline is returned only when the whole document has been read, so a failure
 * leaves no half-built one behind.
 */
#include "engine/timeline/TimelineReader.h"

#include <algorithm>
#include <set>

#include "engine/scene/AssetDocument.h"
#include "engine/scene/TemplateReader.h"
#include "engine/timeline/TimelineAsset.h"
#include "reflect/Registry.h"

namespace Engine {
namespace {

using Reflect::JsonReader;

constexpr double kMaxTime = 1e6;

std::unique_ptr<PlayableAsset> readAsset(const TemplateReader& fields, const JsonReader& clip) {
  const JsonReader type = clip["type"];
  const Reflect::TypeInfo* info = Reflect::Registry::Find(type.String());
  if (info == nullptr) type.Fail("unknown clip type '" + type.String() + "'");
  // A timeline is itself a PlayableAsset, so it has to be ruled out by name to keep timelines from
  // nesting as clips.
  if (!info->IsA(PlayableAsset::StaticType()) || info->IsA(TimelineAsset::StaticType()))
    type.Fail("'" + type.String() + "' is not a clip type");
  if (!info->CanCreate()) type.Fail("'" + type.String() + "' cannot be created by name");
  Reflect::Variant values = clip["fields"].IsGiven() ? fields.CheckFields(*info, clip["fields"])
                                                      : Reflect::Variant(Reflect::VariantMap{});
  // The new object is held through its base until the cast has succeeded, so a failure still frees
  // it; only then does ownership move to the typed pointer.
  std::unique_ptr<Reflect::Object> made(info->Create());
  auto* asset = dynamic_cast<PlayableAsset*>(made.get());
  if (asset == nullptr) type.Fail("'" + type.String() + "' is not a clip type");
  made.release();
  std::unique_ptr<PlayableAsset> owned(asset);
  fields.AssignFields(*info, owned.get(), values, clip["fields"].Path());
  return owned;
}

std::unique_ptr<TimelineClip> readClip(const TemplateReader& fields, const JsonReader& entry) {
  AssetDocument::CheckKeys(entry, {"name", "start", "duration", "type", "fields"});
  auto clip = std::make_unique<TimelineClip>();
  clip->SetName(entry["name"].IsGiven() ? entry["name"].String() : entry["type"].String());
  clip->start = AssetDocument::Number(entry["start"], 0, kMaxTime);
  clip->duration = AssetDocument::Number(entry["duration"], 0, kMaxTime);
  // The range check above lets 0 through, so it is refused here.
  if (!(clip->duration > 0)) entry["duration"].Fail("a clip needs a duration above 0");
  clip->SetAsset(readAsset(fields, entry));
  clip->asset()->SetName(clip->name());
  return clip;
}

}  // namespace

std::unique_ptr<TimelineAsset> TimelineReader::Read(std::string_view text, const std::string& file) {
  auto timeline = std::make_unique<TimelineAsset>();
  TemplateReader fields(file);
  AssetDocument::Read(text, file, [&](const JsonReader& root) {
    AssetDocument::CheckKeys(root, {"name", "duration", "tracks"});
    // "timelines/intro.playable" gives "intro". Without a slash, npos + 1 wraps to 0 and the whole
    // name is used.
    std::string stem = file.substr(file.find_last_of('/') + 1);
    timeline->SetName(root["name"].IsGiven() ? root["name"].String() : stem.substr(0, stem.find_last_of('.')));
    double end = 0;
    JsonReader tracks = root["tracks"];
    std::set<std::string> names;
    for (std::size_t t = 0; t < AssetDocument::ListSize(tracks); ++t) {
      JsonReader entry = tracks[t];
      AssetDocument::CheckKeys(entry, {"name", "clips"});
      auto track = std::make_unique<TrackAsset>();
      track->SetName(entry["name"].String());
      if (track->name().empty()) entry["name"].Fail("a track needs a name: it is its output's stream name");
      if (!names.insert(track->name()).second) entry["name"].Fail("a second track of this name");
      JsonReader clips = entry["clips"];
      for (std::size_t c = 0; c < AssetDocument::ListSize(clips); ++c) {
        track->AddClip(readClip(fields, clips[c]));
        const TimelineClip& added = *track->clips().back();
        // Equal starts and overlaps pass: starts 0, 2, 2 are accepted, 0, 3, 2 fail at the third
        // clip.
        if (c > 0 && added.start < track->clips()[c - 1]->start) clips[c]["start"].Fail("clips must be in start order");
        // The clip that starts last need not end last: clips over 0 to 10 and 2 to 5 give 10.
        end = std::max(end, added.end());
      }
      timeline->AddTrack(std::move(track));
    }
    // A given duration wins over the computed end, even when it is shorter.
    timeline->SetDuration(root["duration"].IsGiven() ? AssetDocument::Number(root["duration"], 0, kMaxTime) : end);
  });
  return timeline;
}

}  // namespace Engine
