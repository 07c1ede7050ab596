/*
 * Registers the `crypt` subcommands, which encrypt or decrypt a file or print a digest of a text.
 * Parsing fills one shared Options and stores a closure in the caller's Action; the work is done
 * when that Action is run. The file commands read the input whole, transform it in memory and
 * write the output last, so a failed transform leaves OUT as it was. Failures are thrown as
 * std::runtime_error with the path of the file at fault in front.
 */
#include "CryptCommand.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/core/BuildConfig.h"
#include "game/script/CryptUtility.h"

namespace GameTool {
namespace {

namespace fs = std::filesystem;
using Game::Runtime::BuildConfig;
using Game::Runtime::CryptError;
using Game::Runtime::CryptUtility;
using Reflect::Bytes;

// One set of values bound to all subcommands. This works because exactly one subcommand is
// accepted per run. An empty keyFile means that the key is chosen by keyName.
struct Options {
  std::string in, out;
  std::string keyFile, keyName;
  std::string text;
};

// Being noreturn lets callers such as transformFile end a path in it without a return value.
[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw std::runtime_error(path + ": " + what);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path, std::string("cannot read: ") + std::strerror(errno));
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) fail(path, "read error");
  return bytes;
}

// Through a temporary file beside OUT, so a failed run never leaves half a file
// and OUT may be IN.
void writeFile(const std::string& path, const Bytes& bytes) {
  // The process id keeps two runs on the same OUT from sharing a temporary file. Its place in the
  // same folder lets the rename replace OUT in one step.
  fs::path tmp = path + ".tmp" + std::to_string(getpid());
  std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
  if (!out) fail(path, std::string("cannot write: ") + std::strerror(errno));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closed before the state is tested, because buffered bytes may reach the disk only now and a
  // full disk would show up here.
  out.close();
  std::error_code ec;
  if (out) fs::rename(tmp, path, ec);
  if (!out || ec) {
    // A second error code, so that the clean-up does not overwrite the reason in ec that the
    // message needs.
    std::error_code ignored;
    fs::remove(tmp, ignored);
    fail(path, ec ? "cannot write: " + ec.message() : std::string("write error"));
  }
}

Bytes readBytes(const std::string& path) {
  std::string bytes = readFile(path);
  return Bytes(bytes.begin(), bytes.end());
}

std::string keyFromFile(const std::string& path) {
  std::string key = readFile(path);
  // A key file written by an editor or `echo` ends with a line end that is not part of the key.
  if (!key.empty() && key.back() == '\n') key.pop_back();
  // Tested after the line feed, so a Windows line end goes completely. Just one line end is
  // removed: a key followed by two line feeds keeps the first of them.
  if (!key.empty() && key.back() == '\r') key.pop_back();
  if (key.empty()) fail(path, "the key file is empty");
  return key;
}

std::string keyFromConfiguration(const std::string& name) {
  const BuildConfig& config = BuildConfig::Current();
  if (name == "netmsg") return config.NetMsgKey();
  if (name == "script") return config.ScriptKey();
  // The remaining name is version-reply. The option's IsMember check lets no other name through,
  // so a key added there needs its own case here.
  return config.VersionReplyKey();
}

std::string keyOf(const Options& o) {
  if (o.keyFile.empty()) return keyFromConfiguration(o.keyName);
  std::string key = keyFromFile(o.keyFile);
  // The cipher's own check, made here so that a bad key is blamed on its file.
  try {
    // The result is dropped; only whether the call throws matters, and empty input is enough to
    // find out.
    CryptUtility::AESEncrypt(Bytes{}, key);
  } catch (const CryptError& e) {
    fail(o.keyFile, e.what());
  }
  return key;
}

// Cipher errors name the input file they belong to.
template <class Fn>
Bytes transformFile(const std::string& path, const Bytes& in, Fn&& transform) {
  try {
    return transform(in);
  } catch (const CryptError& e) {
    fail(path, e.what());
  }
}

int encryptScript(const Options& o) {
  Bytes in = readBytes(o.in);
  Bytes out = transformFile(o.in, in, CryptUtility::EncryptLuaScripts);
  // Equal output is the sign that the cipher left the data alone. OUT is written all the same, so
  // a following step finds its file.
  if (out == in) std::cerr << "game-tool: " << o.in << " is already encrypted; copied unchanged\n";
  writeFile(o.out, out);
  return 0;
}

int decryptScript(const Options& o) {
  Bytes in = readBytes(o.in);
  Bytes out = transformFile(o.in, in, CryptUtility::DecryptLuaScripts);
  if (out == in) std::cerr << "game-tool: " << o.in << " is not an encrypted script; copied unchanged\n";
  writeFile(o.out, out);
  return 0;
}

int aes(const Options& o, bool encrypt) {
  // The key is settled before the input is read, so a bad key is reported first.
  const std::string key = keyOf(o);
  Bytes in = readBytes(o.in);
  Bytes out = transformFile(o.in, in, [&](const Bytes& b) {
    return encrypt ? CryptUtility::AESEncrypt(b, key) : CryptUtility::AESDecrypt(b, key);
  });
  writeFile(o.out, out);
  return 0;
}

CLI::App* addFileCommand(CLI::App& crypt, const char* name, const char* description, Options& o) {
  CLI::App* sub = crypt.add_subcommand(name, description);
  sub->add_option("IN", o.in, "input file")->required();
  sub->add_option("OUT", o.out, "output file (may be IN)")->required();
  // Returned so that the caller can add key options and the callback.
  return sub;
}

void addKeyOptions(CLI::App& sub, Options& o) {
  CLI::Option_group* key = sub.add_option_group("key", "where the key comes from (one of)");
  key->add_option("--key-file", o.keyFile, "file holding the key (one trailing line end is ignored)");
  key->add_option("--key-name", o.keyName, "a key of the configuration")
      ->check(CLI::IsMember({"netmsg", "script", "version-reply"}));
  // Exactly one of the two options: neither or both is a parse error, which is why keyOf needs to
  // look at keyFile only.
  key->require_option(1);
}

}  // namespace

void AddCryptCommand(CLI::App& app, Action& action) {
  // Shared, because CLI11 writes into these values while parsing, after this function has
  // returned, and the stored action reads them later still. The closures hold the pointer and keep
  // it alive.
  auto o = std::make_shared<Options>();
  CLI::App* crypt = app.add_subcommand("crypt", "script and message cipher, digest");
  crypt->require_subcommand(1);

  // The outer callback runs during parsing and refers to the caller's action, which must therefore
  // outlive the parse. The inner closure has its own copy of the pointer and does the work.
  addFileCommand(*crypt, "encrypt-script", "tag and encrypt a script under the configuration's script key", *o)
      ->callback([&action, o] { action = [o] { return encryptScript(*o); }; });
  addFileCommand(*crypt, "decrypt-script", "untag and decrypt an encrypted script; a plain one is copied", *o)
      ->callback([&action, o] { action = [o] { return decryptScript(*o); }; });

  CLI::App* encrypt = addFileCommand(*crypt, "aes-encrypt", "AES-ECB with PKCS#7 padding of the raw bytes", *o);
  addKeyOptions(*encrypt, *o);
  encrypt->callback([&action, o] { action = [o] { return aes(*o, true); }; });
  CLI::App* decrypt = addFileCommand(*crypt, "aes-decrypt", "the reverse of aes-encrypt", *o);
  addKeyOptions(*decrypt, *o);
  decrypt->callback([&action, o] { action = [o] { return aes(*o, false); }; });

  CLI::App* md5 = crypt->add_subcommand("md5", "print the upper-case hexadecimal MD5 of the UTF-8 text");
  md5->add_option("TEXT", o->text, "text")->required();
  md5->callback([&action, o] {
    action = [o] {
      std::cout << CryptUtility::EnMD5(o->text) << '\n';
      return 0;
    };
  });
}

}  // namespace GameTool
