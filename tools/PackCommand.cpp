/*
 * Builds an output folder from a content folder: compressed resources, a signed version list, a
 * single pack file and a JSON version record. Pack settles the signing key first and collects the
 * files in name order; each one is encrypted if it is a script, compressed, checksummed and
 * written, and its figures go into the version list. Signing the list yields the text and figures
 * that the pack and the record need, so those two come last. AddPackCommand only parses and stores
 * the run in the caller's Action.
 */
#include "PackCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/files/AtomicFile.h"
#include "framework/resource/Compression.h"
#include "framework/resource/Crc32.h"
#include "framework/resource/FileBytes.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/resource/ResourceName.h"
#include "framework/resource/ServerFiles.h"
#include "framework/resource/VersionList.h"
#include "game/core/BuildConfig.h"
#include "game/script/CryptUtility.h"
#include "pack/Ed25519PrivateKey.h"
#include "pack/PackWriter.h"
#include "pack/VersionListWriter.h"
#include "reflect/Json.h"

namespace GameTool {
namespace {

namespace fs = std::filesystem;
using Framework::ResourceInfo;
using Reflect::Bytes;
using Reflect::Variant;

// Compared with the start of a content name, which is relative to SRC. Scripts are therefore
// recognised only if SRC is the folder that holds Assets, and the final slash keeps out siblings
// such as LuaScriptsOld.
constexpr std::string_view kScripts = "Assets/Game/BuildResources/LuaScripts/";

// XDG_CONFIG_HOME wins over HOME, and an empty variable counts as unset. With only HOME=/home/u
// the result is /home/u/.config/game-tool/version-list-dev.key.
fs::path developmentKeyPath() {
  fs::path base;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0')
    base = config;
  else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    base = fs::path(home) / ".config";
  else
    throw std::runtime_error("no folder for the development key (HOME is not set): give --key");
  return base / "game-tool" / "version-list-dev.key";
}

Ed25519PrivateKey loadKey(const fs::path& path) {
  Bytes pem = Framework::FileBytes::Read(path);
  return Ed25519PrivateKey::FromPem(std::string_view(reinterpret_cast<const char*>(pem.data()), pem.size()),
                                    path.string());
}

// The file exists with owner-only permissions before a byte of the key is in it;
// a temporary file left by an earlier run is not reused, whatever its permissions.
void writePrivate(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  fs::path tmp = path;
  tmp += ".tmp";
  std::error_code ec;
  // O_EXCL below refuses an existing name, so a leftover has to go first. If the removal fails,
  // the open fails too and reports it, hence the ignored error.
  fs::remove(tmp, ec);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  // A short write counts as a failure, so a truncated key never takes the final name.
  bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Closing can report a write error that came late, so its result counts as well.
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (!written) throw std::runtime_error("cannot write " + tmp.string() + ": " + std::strerror(errno));
  // Reached only once the whole text is written and the descriptor closed.
  Engine::AtomicFile::Replace(tmp, path);
}

Ed25519PrivateKey signingKey(const PackOptions& o) {
  if (!o.keyFile.empty()) {
    std::error_code ec;
    // A key named by the user is never generated. A mistyped path stops the run instead of signing
    // the list with a new key that clients do not know.
    if (!fs::is_regular_file(o.keyFile, ec))
      throw std::runtime_error(o.keyFile.string() + ": no such key file (a key pair is generated only without --key)");
    return loadKey(o.keyFile);
  }
  const fs::path path = developmentKeyPath();
  std::error_code ec;
  // A development key from an earlier run is used again, so the public key that clients are
  // configured with stays valid.
  if (fs::exists(path, ec)) return loadKey(path);
  Ed25519PrivateKey key = Ed25519PrivateKey::Generate();
  writePrivate(path, key.ToPem());
  // The public half is no secret and needs no owner-only file. It is the same Base64 text that
  // Pack compares with the configuration.
  Engine::AtomicFile::Write(path.string() + ".pub", key.PublicKey().ToBase64() + "\n");
  std::cerr << "game-tool: generated a development key pair for version lists: " << path.string() << " and "
            << path.string() << ".pub\n";
  return key;
}

// The name is the path relative to the content folder with forward slashes, and serves as the
// resource name. The path is where the bytes are read from.
struct ContentFile {
  std::string name;
  fs::path path;
};

// Leaves out .meta files and whatever has a part starting with a dot, such as .git/config or
// Assets/.cache/a.png. It must be given the relative path: with the full one, a dot folder above
// the content folder would exclude everything.
bool packed(const fs::path& relative) {
  if (relative.extension() == ".meta") return false;
  for (const fs::path& part : relative)
    if (part.string().starts_with('.')) return false;
  return true;
}

std::vector<ContentFile> contentOf(const fs::path& source) {
  std::error_code ec;
  if (!fs::is_directory(source, ec)) throw std::runtime_error(source.string() + ": not a content folder");
  std::vector<ContentFile> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    // For the source `content`, the entry content/Assets/a.txt becomes Assets/a.txt.
    fs::path relative = entry.path().lexically_relative(source);
    if (!packed(relative)) continue;
    std::string name = relative.generic_string();
    // Names are checked while collecting, before Pack has written anything to the output folder.
    Framework::ResourceName::Check(name, "content file");
    files.push_back({name, entry.path()});
  }
  // Directory iteration has no defined order. Sorting by name makes the order of processing the
  // same on every run and machine.
  std::sort(files.begin(), files.end(), [](const ContentFile& a, const ContentFile& b) { return a.name < b.name; });
  return files;
}

// A bar on the terminal, redrawn in place.
class ProgressBar {
 public:
  ProgressBar(bool shown, std::size_t total) : shown_(shown), total_(total) {}
  // Ends the bar's line, so that later messages start on a fresh one.
  ~ProgressBar() {
    if (shown_ && total_ > 0) std::cerr << '\n';
  }

  void Step(std::size_t done) const {
    // The test for 0 also guards the division below.
    if (!shown_ || total_ == 0) return;
    constexpr std::size_t width = 40;
    // With 3 of 8 files done, 3 * 40 / 8 gives 15 marks and 25 dots. done must not exceed total_,
    // or the unsigned width - filled would wrap around.
    std::size_t filled = done * width / total_;
    std::cerr << "\rpack [" << std::string(filled, '#') << std::string(width - filled, '.') << "] " << done << '/'
              << total_ << std::flush;
  }

 private:
  bool shown_;
  std::size_t total_;
};

const Reflect::VariantMap& recordDefaults() {
  // The fields of a new record. They are not merged into an existing one, whose own fields replace
  // them as a whole.
  static const Reflect::VariantMap fields = {{"id", 1},
                                             {"version", ""},
                                             {"patchNo", 0},
                                             {"loginIp", ""},
                                             {"gatewayIp", ""},
                                             {"payIp", ""},
                                             {"serverGroup", ""},
                                             {"platform", 0},
                                             {"whiteList", 1},
                                             {"versionListZipLength", 0},
                                             {"versionListLength", 0},
                                             {"versionListHashCode", 0},
                                             {"versionListZipHashCode", 0},
                                             {"updateUrl", ""},
                                             {"forceUpdatePatcher", 0},
                                             {"forceUpdateApp", 0},
                                             {"appUpdateUrl", ""},
                                             {"updateUrlList", Reflect::VariantList{}},
                                             {"udd", ""}};
  return fields;
}

// A record edited by hand keeps everything but what the pack decides.
void writeRecord(const fs::path& path, std::int32_t version, const Framework::VersionListFigures& f) {
  Reflect::VariantMap fields = recordDefaults();
  std::error_code ec;
  if (fs::exists(path, ec)) {
    Bytes text = Framework::FileBytes::Read(path);
    Variant existing;
    try {
      existing = Reflect::Json::Parse(std::string(text.begin(), text.end()));
    } catch (const std::exception& e) {
      // The parser's message gets the path in front, so the user knows which file to mend.
      throw std::runtime_error(path.string() + ": " + e.what());
    }
    if (existing.Kind() != Reflect::VariantKind::Map)
      throw std::runtime_error(path.string() + ": a JSON object expected");
    // Fields missing from the existing record stay missing, except for the five set below.
    fields = existing.AsMap();
  }
  auto set = [&](const char* key, std::int64_t value) {
    // The map is searched and appended to like a sequence. A field that exists is changed in place
    // and keeps its position; a missing one goes to the end.
    auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& field) { return field.first == key; });
    if (it != fields.end())
      it->second = Variant(value);
    else
      fields.emplace_back(key, Variant(value));
  };
  set("patchNo", version);
  set("versionListLength", f.length);
  set("versionListHashCode", f.hashCode);
  set("versionListZipLength", f.zipLength);
  set("versionListZipHashCode", f.zipHashCode);
  Engine::AtomicFile::Write(path, Reflect::Json::Write(Variant(std::move(fields)), true) + "\n");
}

}  // namespace

void Pack(const PackOptions& o) {
  // Comes first, so a missing or unreadable key stops the run before the output folder is touched.
  const Ed25519PrivateKey key = signingKey(o);
  const std::vector<ContentFile> files = contentOf(o.source);
  fs::create_directories(o.out);

  std::vector<ResourceInfo> resources;
  // Holds the bytes of each file after encryption but before compression, because the pack is
  // written from them after the loop. The whole content is thus in memory at once.
  std::map<std::string, Bytes> contents;
  std::int64_t total = 0, totalZip = 0;
  {
    // The enclosing block ends the bar, and with it its line, before the messages at the end are
    // printed.
    ProgressBar bar(o.progress, files.size());
    for (const ContentFile& file : files) {
      Bytes bytes = Framework::FileBytes::Read(file.path);
      // Encrypted before compression and before the checksums, so the length and checksum in the
      // list describe the encrypted script and not the source file.
      if (!o.plainScripts && file.name.starts_with(kScripts))
        bytes = Game::Runtime::CryptUtility::EncryptLuaScripts(bytes);
      Bytes zip = Framework::Compression::Compress(bytes);
      ResourceInfo info{file.name,
                        static_cast<std::int64_t>(bytes.size()),
                        Framework::Crc32::Of(bytes),
                        static_cast<std::int64_t>(zip.size()),
                        Framework::Crc32::Of(zip),
                        {file.name}};
      // The file name is derived from the finished info, so the figures have to be complete by
      // now.
      Engine::AtomicFile::Write(o.out / Framework::ServerFiles::ResourceFile(info), zip);
      // The totals are taken before info is moved into the list of resources.
      total += info.length;
      totalZip += info.zipLength;
      resources.push_back(std::move(info));
      contents.emplace(file.name, std::move(bytes));
      bar.Step(resources.size());
    }
  }

  // The resources vector is moved from here; later code has to go through list.Resources().
  const Framework::VersionList list(o.internalResourceVersion, std::move(resources));
  const VersionListWriter::File file = VersionListWriter::Write(list, key);
  std::vector<Bytes> ordered;
  // The contents are put into the order of the list, which the pack is written with, so that entry
  // and bytes match by position. at() throws if a listed name has no contents, and each entry is
  // moved out just once.
  for (const ResourceInfo& r : list.Resources()) ordered.push_back(std::move(contents.at(r.name)));
  Engine::AtomicFile::Write(o.out / Framework::ServerFiles::VersionListFile(o.internalResourceVersion),
                               file.compressed);
  // The pack receives the uncompressed list text and contents, while the separate files hold the
  // compressed forms.
  PackWriter::Write(o.out / Framework::ResourceComponent::kPackFileName, list, file.text, ordered);
  writeRecord(o.out / "version-record.json", o.internalResourceVersion, file.figures);

  const std::string publicKey = key.PublicKey().ToBase64();
  // A mismatch is only a warning: the files are already written and remain usable with a
  // configuration that holds this key.
  if (Game::Runtime::BuildConfig::Current().VersionListPublicKey() != publicKey)
    std::cerr << "game-tool: warning: keys.versionList of the configuration is not this key's public key; a client "
                 "with that configuration refuses this version list\n";
  std::cout << "packed " << list.Resources().size() << " resources (" << total << " bytes, " << totalZip
            << " compressed) of internal resource version " << o.internalResourceVersion << " into " << o.out.string()
            << "\nversion list public key: " << publicKey << '\n';
}

void AddPackCommand(CLI::App& app, Action& action) {
  // Shared with the closures, because both the parser and the stored action use it after this
  // function has returned.
  auto o = std::make_shared<PackOptions>();
  CLI::App* pack = app.add_subcommand(
      "pack", "build the pack, the signed version list, the compressed resources and the version record of SRC");
  pack->add_option("SRC", o->source, "content folder (holding Assets/Game/BuildResources/...)")
      ->required()
      ->check(CLI::ExistingDirectory);
  pack->add_option("OUT", o->out, "output folder, served by `game-tool serve --root OUT`")->required();
  pack->add_option("--internal-version", o->internalResourceVersion, "internal resource version of the list (1)")
      ->check(CLI::NonNegativeNumber);
  pack->add_option("--key", o->keyFile,
                   "Ed25519 private key file (PEM) signing the version list; without it a development key pair "
                   "in ~/.config/game-tool, generated on first use");
  pack->add_flag("--plain-scripts", o->plainScripts, "store scripts as they are instead of encrypted");
  pack->callback([&action, o] {
    action = [o] {
      // A copy, so the progress setting of this run does not change the parsed options. The bar is
      // drawn only if standard error is a terminal, which keeps redraws out of redirected logs.
      PackOptions run = *o;
      run.progress = ::isatty(STDERR_FILENO) != 0;
      Pack(run);
      return 0;
    };
  });
}

}  // namespace GameTool
