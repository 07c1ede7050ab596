/*
 * Registers the members of the version record by name, together with a constructor, so that
 * reflection can create a record and fill it from the decrypted JSON.
 */
#include "game/update/ResourceVersionInfo.h"

namespace Game::Runtime {

// The fields are settable because the reply's JSON is mapped onto them.
void ResourceVersionInfo::Bind(Reflect::ClassBuilder<ResourceVersionInfo>& b) {
  using Self = ResourceVersionInfo;
  // The strings are the names reflection knows, separate from the C++ members. Renaming a member
  // must leave its string matching the reply's key, and a member added to the class stays unknown
  // to reflection until it is listed here.
  b.Field("id", &Self::id)
      .Field("version", &Self::version)
      .Field("patchNo", &Self::patchNo)
      .Field("loginIp", &Self::loginIp)
      .Field("gatewayIp", &Self::gatewayIp)
      .Field("payIp", &Self::payIp)
      .Field("serverGroup", &Self::serverGroup)
      .Field("platform", &Self::platform)
      .Field("whiteList", &Self::whiteList)
      .Field("versionListZipLength", &Self::versionListZipLength)
      .Field("versionListLength", &Self::versionListLength)
      .Field("versionListHashCode", &Self::versionListHashCode)
      .Field("versionListZipHashCode", &Self::versionListZipHashCode)
      .Field("updateUrl", &Self::updateUrl)
      .Field("forceUpdatePatcher", &Self::forceUpdatePatcher)
      .Field("forceUpdateApp", &Self::forceUpdateApp)
      .Field("appUpdateUrl", &Self::appUpdateUrl)
      .Field("updateUrlList", &Self::updateUrlList)
      .Field("udd", &Self::udd)
      .Constructor();
}

}  // namespace Game::Runtime
