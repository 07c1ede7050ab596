#pragma once
// The version record the version server sends for this device: the current
// application and resource versions, the figures of the version list to
// fetch, the update servers and the addresses the scripts connect to.
#include <string>
#include <vector>

#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class ResourceVersionInfo : public Reflect::RefCounted {
  REFLECT_CLASS(ResourceVersionInfo, Reflect::RefCounted)
 public:
  int id = 0;
  std::string version;
  int patchNo = 0;
  std::string loginIp;
  std::string gatewayIp;
  std::string payIp;
  std::string serverGroup;
  int platform = 0;
  int whiteList = 0;
  int versionListZipLength = 0;
  int versionListLength = 0;
  int versionListHashCode = 0;
  int versionListZipHashCode = 0;
  std::string updateUrl;
  int forceUpdatePatcher = 0;
  int forceUpdateApp = 0;
  std::string appUpdateUrl;
  std::vector<std::string> updateUrlList;
  std::string udd;

  static void Bind(Reflect::ClassBuilder<ResourceVersionInfo>& b);
};

}  // namespace Game::Runtime
