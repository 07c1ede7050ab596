#pragma once
// Writes a version list's signed text (docs/formats.md, "Version lists"): the
// signature line over the JSON body, and the text compressed as served.
#include "framework/resource/VersionList.h"
#include "framework/resource/VersionListFigures.h"
#include "pack/Ed25519PrivateKey.h"
#include "reflect/Bytes.h"

namespace GameTool {

class VersionListWriter {
 public:
  struct File {
    Reflect::Bytes text;        // as stored in packs and the read-write folder
    Reflect::Bytes compressed;  // as served
    Framework::VersionListFigures figures;
  };

  static File Write(const Framework::VersionList& list, const Ed25519PrivateKey& key);
};

}  // namespace GameTool
