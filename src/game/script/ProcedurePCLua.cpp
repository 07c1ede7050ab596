/*
 * Reads the script list line by line, hands each script's bytes to the LuaComponent under its
 * asset path, and switches to ProcedureLua on the next update. A bad line is logged and skipped,
 * so the other scripts still load.
 */
#include "game/script/ProcedurePCLua.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/files/SafePath.h"
#include "engine/log/Debug.h"
#include "game/core/ClientApp.h"
#include "game/script/LuaComponent.h"
#include "game/script/ProcedureLua.h"

namespace Game::Runtime {
namespace {

namespace fs = std::filesystem;

// The directory check is needed because some platforms open a directory as a stream without error.
// An empty file counts as read.
bool readFile(const fs::path& path, Reflect::Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in || fs::is_directory(path)) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

void ProcedurePCLua::OnEnter(Framework::ProcedureOwner& procedureOwner) {
  ProcedureBase::OnEnter(procedureOwner);
  AddListedScripts();
  isDone = true;
}

void ProcedurePCLua::AddListedScripts() {
  const fs::path folder = fs::current_path() / "LuaScripts";
  const fs::path list = folder / "prefileList.bytes";
  // Without the folder or the list no script is added, and the procedure still moves on.
  if (!fs::is_directory(folder) || !fs::exists(list)) return;
  std::ifstream in(list, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode keeps the "\r" of a Windows line end, which would otherwise become part of the
    // file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Backslashes are folder separators of the list; replace them before the file is opened.
    std::replace(line.begin(), line.end(), '\\', '/');
    if (std::string_view why = Engine::SafePath::Refusal(line); !why.empty()) {
      Engine::Debug::LogError("prefileList.bytes: refused script path '" + Engine::SafePath::Shown(line) + "': " +
                              std::string(why));
      continue;
    }
    Reflect::Bytes bytes;
    if (!readFile(folder / line, bytes)) {
      Engine::Debug::LogError("prefileList.bytes: cannot read script " + (folder / line).string());
      continue;
    }
    // A line "ui\main.lua" is read from LuaScripts/ui/main.lua and stored as
    // "Assets/Game/BuildResources/LuaScripts/ui/main.lua".
    ClientApp::Lua()->AddScripts("Assets/Game/BuildResources/LuaScripts/" + line, std::move(bytes));
  }
}

void ProcedurePCLua::OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
  if (isDone) ChangeState<ProcedureLua>(procedureOwner);
}

void ProcedurePCLua::Bind(Reflect::ClassBuilder<ProcedurePCLua>& b) { b.Field("isDone", &ProcedurePCLua::isDone); }

}  // namespace Game::Runtime
