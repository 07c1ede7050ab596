/*
 * Checks the key classes against the openssl command line tool, which must be on the path. One
 * test has openssl make a key, reads it from PEM, and compares the public key before signing and
 * verifying with it. The other hands over wrong keys and malformed texts and expects a
 * ResourceError for each.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempFolder.h"
#include "pack/Ed25519PrivateKey.h"
#include "framework/resource/ResourceError.h"

namespace {

using Framework::Ed25519PublicKey;
using GameTool::Ed25519PrivateKey;

// Returns what the command wrote to standard output. For a pipeline, the status checked is that of
// its last command.
std::string run(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
  }
  return out;
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Ed25519Key, KeysOfTheOpensslToolReadAndVerifyAlike) {
  TestSupport::TempFolder temp;
  const std::string pem = (temp.Path() / "key.pem").string();
  run("openssl genpkey -algorithm ed25519 -out " + pem);
  // The last 32 bytes of the DER public key are the raw key.
  std::string der = run("openssl pkey -in " + pem + " -pubout -outform DER | tail -c 32 | base64");
  // Drops the newline that base64 ends with, leaving the 44 characters that 32 bytes encode to.
  der.erase(der.find_last_not_of('\n') + 1);

  Ed25519PrivateKey key = Ed25519PrivateKey::FromPem(readText(pem), pem);
  EXPECT_EQ(key.PublicKey().ToBase64(), der);
  Ed25519PublicKey publicKey = Ed25519PublicKey::FromBase64(der);
  Reflect::Bytes signature = key.Sign("message");
  EXPECT_TRUE(publicKey.Verify("message", signature));
  // Only the last letter differs, so the signature must cover the whole message.
  EXPECT_FALSE(publicKey.Verify("messagf", signature));
  EXPECT_EQ(key.Sign("message"), signature) << "Ed25519 signs deterministically";
  // The key must survive being written as PEM and read back.
  EXPECT_EQ(Ed25519PrivateKey::FromPem(key.ToPem(), "again").PublicKey(), publicKey);
}

TEST(Ed25519Key, AnythingButAnEd25519KeyIsRefused) {
  TestSupport::TempFolder temp;
  const std::string ec = (temp.Path() / "ec.pem").string();
  run("openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out " + ec);
  // The first is a well-formed PEM of another algorithm, so parsing alone must not be enough to
  // accept a key.
  for (const std::string& pem : {readText(ec), std::string("not a key"), std::string()})
    EXPECT_THROW(Ed25519PrivateKey::FromPem(pem, "key.pem"), Framework::ResourceError);
  const std::string good = Ed25519PrivateKey::Generate().PublicKey().ToBase64();
  std::string badCharacter = good;
  badCharacter[0] = '!';
  // A valid text has 44 characters ending in one "=". These are empty, 43 without the "=", 45 with
  // one too many, and one with a character outside the base64 alphabet.
  for (const std::string& text : {std::string(""), good.substr(0, 43), good + "=", badCharacter})
    EXPECT_THROW(Ed25519PublicKey::FromBase64(text), Framework::ResourceError) << text;
  // Shows that the refusals above come from the changes and not from the key itself.
  EXPECT_NO_THROW(Ed25519PublicKey::FromBase64(good));
}

}  // namespace
