/*
 * Turns world triangles into a walkable polygon mesh with Recast, keeps it in a plain PolyMesh,
 * and builds from it the Detour tile and query that searches run on. Build bakes the mesh and Read
 * loads it from bytes; both fill an Impl and end in buildDetour. Build checks its input with
 * checkGeometry, Read with checkMesh, before the libraries follow an index. Write stores the
 * PolyMesh in the order Read expects, so the two change together. SamplePosition looks up points
 * through the query.
 */
#include "engine/navmesh/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/navmesh/NavMeshFormatError.h"

namespace Engine::NavServer {
namespace {

constexpr char kMagic[4] = {'G', 'N', 'A', 'V'};
// Read accepts this number alone, so a change to the layout needs a new one.
constexpr std::uint32_t kVersion = 1;
// Given to each baked polygon: Detour's default filter skips polygons whose flags are all zero.
constexpr std::uint16_t kWalkableFlag = 1;
// Marks an unused vertex slot, and an edge with no neighbour, in the polygon lists.
constexpr std::uint16_t kNoIndex = 0xffff;

// The polygon mesh as Recast made it: what the asset holds.
struct PolyMesh {
  // Vertices count cells from bmin: with bmin.x -10 and cs 0.1, a vertex x of 25 lies at -7.5.
  float bmin[3] = {};
  float bmax[3] = {};
  float cs = 0, ch = 0;
  // In world units, unlike the cell counts Recast is given in Build.
  float walkableHeight = 0, walkableRadius = 0, walkableClimb = 0;
  int nvp = 0;
  std::vector<std::uint16_t> verts;    // 3 per vertex, in cells
  // Polygons with fewer than nvp vertices fill the rest with kNoIndex; with nvp 6, polygon 2
  // starts at 24.
  std::vector<std::uint16_t> polys;    // 2 * nvp per polygon: vertices, then neighbours
  std::vector<std::uint16_t> flags;    // per polygon
  std::vector<std::uint8_t> areas;     // per polygon
  std::vector<std::uint32_t> details;  // 4 per polygon: vertex base, count, triangle base, count
  std::vector<float> detailVerts;      // 3 per vertex
  // Three vertex numbers counted from the polygon's own vertex base, then a byte of edge flags.
  std::vector<std::uint8_t> detailTris;  // 4 per triangle
  int vertCount() const { return static_cast<int>(verts.size() / 3); }
  // Taken from the flags, so the other per-polygon lists must be filled to match.
  int polyCount() const { return static_cast<int>(flags.size()); }
};

// Releases a Recast object when Build leaves, whether it returns or throws.
template <class T>
struct RecastPtr {
  T* p = nullptr;
  void (*release)(T*) = nullptr;
  ~RecastPtr() {
    if (p) release(p);
  }
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
};

bool finite(float f) { return std::isfinite(f); }

// Detour squares distances in floats: coordinates far beyond any scene make
// them infinite, and some of its searches then find nothing and follow a null
// pointer. Assets and queries stay inside these limits.
constexpr float kFarthest = 1e6f;
// Vertices are 16-bit cell counts, so at this size one lies at most 65535 * 100 = 6,553,500 units
// from bmin, whose square a float still holds.
constexpr float kLargestCell = 100.0f;
// NaN fails both comparisons and so counts as not near.
bool near(float f) { return f >= -kFarthest && f <= kFarthest; }

}  // namespace

// Owns the Detour objects. The query points into the mesh, so it is freed first; both may still be
// null when buildDetour throws halfway.
struct NavMeshData::Impl {
  PolyMesh mesh;
  dtNavMesh* nav = nullptr;
  dtNavMeshQuery* query = nullptr;
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(nav);
  }
};

namespace {

// Detour's own tile from the checked polygon mesh.
void buildDetour(NavMeshData::Impl& impl) {
  // Detour copies what it needs into one block of its own, so these pointers matter only during
  // the call.
  const PolyMesh& m = impl.mesh;
  dtNavMeshCreateParams params{};
  params.verts = m.verts.data();
  params.vertCount = m.vertCount();
  params.polys = m.polys.data();
  params.polyFlags = m.flags.data();
  params.polyAreas = m.areas.data();
  params.polyCount = m.polyCount();
  params.nvp = m.nvp;
  params.detailMeshes = m.details.data();
  params.detailVerts = m.detailVerts.data();
  params.detailVertsCount = static_cast<int>(m.detailVerts.size() / 3);
  params.detailTris = m.detailTris.data();
  params.detailTriCount = static_cast<int>(m.detailTris.size() / 4);
  std::memcpy(params.bmin, m.bmin, sizeof m.bmin);
  std::memcpy(params.bmax, m.bmax, sizeof m.bmax);
  params.walkableHeight = m.walkableHeight;
  params.walkableRadius = m.walkableRadius;
  params.walkableClimb = m.walkableClimb;
  params.cs = m.cs;
  params.ch = m.ch;
  // The tree lets box searches skip most polygons instead of testing them one by one.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) throw std::runtime_error("nav mesh: Detour refused the polygon mesh");
  impl.nav = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh frees the block when it goes; after a failed init it has not
  // taken it, so it is freed here.
  if (dtStatusFailed(impl.nav->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    throw std::runtime_error("nav mesh: Detour could not load the polygon mesh");
  }
  impl.query = dtAllocNavMeshQuery();
  // 4096 is the most nodes one path search may hold; a search that runs out ends with the best
  // path so far.
  if (dtStatusFailed(impl.query->init(impl.nav, 4096))) throw std::runtime_error("nav mesh: no query memory");
}

// Throws std::invalid_argument at the first fault, before Recast reads any vertex through an
// index.
void checkGeometry(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
  auto bad = [](const char* what) { throw std::invalid_argument(std::string("nav mesh bake: ") + what); };
  if (g.indices.size() % 3 != 0) bad("the indices are not whole triangles");
  if (g.walkable.size() != g.indices.size() / 3) bad("walkable flags and triangles differ in number");
  for (int i : g.indices)
    if (i < 0 || i >= static_cast<int>(g.vertices.size())) bad("an index is outside the vertices");
  for (const glm::vec3& v : g.vertices)
    if (!NavMeshData::Reachable(v)) bad("a vertex is not within a million units");
  // Written as negated comparisons so that NaN is refused too. A slope of 0 passes, 90 does not.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0) ||
      !(s.agentClimb >= 0) || !(s.agentSlope >= 0 && s.agentSlope < 90) || !(s.minRegionArea >= 0))
    bad("the settings need positive cell sizes and agent height, and a slope from 0 to 90 degrees");
}

}  // namespace

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the whole Impl to delete it.
NavMeshData::~NavMeshData() = default;

// Marks the triangles flat enough to walk on, turns them into a grid of solid spans, narrows that
// to where the agent fits, and traces the rest into polygons. The Recast objects are temporary:
// what is kept is copied into PolyMesh at the end.
std::unique_ptr<NavMeshData> NavMeshData::Build(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
  checkGeometry(g, s);
  // An empty scene passes checkGeometry, so it stops here. Past this line there is an index, hence
  // at least one vertex for g.vertices[0] below.
  if (g.indices.empty() || std::find(g.walkable.begin(), g.walkable.end(), true) == g.walkable.end())
    throw std::runtime_error("nav mesh bake: there is no walkable geometry");

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so the grid never grants more than was
  // asked: with 0.1 cells, height 1.95 becomes 20 cells, radius 0.45 becomes 5 and climb 0.45
  // becomes 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // At most 12 world units, in cells: 48 cells of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // An area in cells, hence the square: 4 square units at cell size 0.5 are 16 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  // Also in cells, so the world area it stands for grows with the cell size.
  cfg.mergeRegionArea = 400;
  // The most vertices a Detour polygon can have.
  cfg.maxVertsPerPoly = 6;
  // The two detail settings are world distances, not cell counts.
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  // Recast reads the vertices as one run of floats, which relies on glm::vec3 being three packed
  // floats.
  const float* verts = &g.vertices[0].x;
  const int nverts = static_cast<int>(g.vertices.size());
  const int ntris = static_cast<int>(g.indices.size() / 3);
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  // Room above the highest ground for an agent to stand on it.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Multiplied as long long because the product can exceed an int. The limit is 4000 by 4000
  // cells, or 400 units square at cell size 0.1.
  if (static_cast<long long>(cfg.width) * cfg.height > 16'000'000)
    throw std::invalid_argument("nav mesh bake: the scene is too large for its cell size");

  // Either winding faces up: the slope counts, not the side.
  const float minUp = std::cos(s.agentSlope / 180.0f * 3.14159265f);
  // Triangles left at RC_NULL_AREA are still rasterized below, which is how obstacles block the
  // ground.
  std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
  for (int t = 0; t < ntris; ++t) {
    if (!g.walkable[t]) continue;
    glm::vec3 a = g.vertices[g.indices[t * 3]], b = g.vertices[g.indices[t * 3 + 1]], c = g.vertices[g.indices[t * 3 + 2]];
    glm::vec3 e0 = b - a, e1 = c - a;
    // The cross product of two edges; only its direction matters, so it is divided by its length
    // below.
    glm::vec3 n{e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z, e0.x * e1.y - e0.y * e1.x};
    float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // A triangle without area has no normal and stays unwalkable. With a 45 degree limit minUp is
    // about 0.707: a 30 degree slope (0.866) passes, a 60 degree one (0.5) does not.
    if (len > 0 && std::abs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
  }

  // False turns off Recast's logging and timers.
  rcContext ctx(false);
  RecastPtr<rcHeightfield> hf{rcAllocHeightfield(), rcFreeHeightField};
  RecastPtr<rcCompactHeightfield> chf{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
  RecastPtr<rcContourSet> cset{rcAllocContourSet(), rcFreeContourSet};
  RecastPtr<rcPolyMesh> pmesh{rcAllocPolyMesh(), rcFreePolyMesh};
  RecastPtr<rcPolyMeshDetail> dmesh{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
  // Each step needs the one before it, and && stops at the first failure.
  bool ok = rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
            rcRasterizeTriangles(&ctx, verts, nverts, g.indices.data(), areas.data(), ntris, *hf, cfg.walkableClimb);
  if (ok) {
    // Low obstacles come first: this filter makes steps within the climb walkable again and would
    // undo the ledge filter if run after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    // Erosion takes the agent's radius off the edges, so its centre can walk up to the mesh
    // border. It must come before the distance field and regions, which are built from what is
    // left. The detail step reads heights from the compact field again, so that stays alive to the
    // end.
    ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) &&
         rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
         rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
         rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
         rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
         rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
  }
  if (!ok) throw std::runtime_error("nav mesh bake: Recast failed to build the mesh");
  // Erosion can leave nothing: a strip 0.8 wide is gone for an agent of radius 0.5.
  if (pmesh->npolys == 0) throw std::runtime_error("nav mesh bake: no walkable area is left for the agent");

  auto impl = std::make_unique<Impl>();
  PolyMesh& m = impl->mesh;
  std::memcpy(m.bmin, pmesh->bmin, sizeof m.bmin);
  std::memcpy(m.bmax, pmesh->bmax, sizeof m.bmax);
  m.cs = pmesh->cs;
  m.ch = pmesh->ch;
  // The sizes as asked for, not the rounded cell counts.
  m.walkableHeight = s.agentHeight;
  m.walkableRadius = s.agentRadius;
  m.walkableClimb = s.agentClimb;
  m.nvp = pmesh->nvp;
  m.verts.assign(pmesh->verts, pmesh->verts + pmesh->nverts * 3);
  m.polys.assign(pmesh->polys, pmesh->polys + pmesh->npolys * 2 * pmesh->nvp);
  m.areas.assign(pmesh->areas, pmesh->areas + pmesh->npolys);
  // rcBuildPolyMesh leaves the flags to its caller.
  m.flags.assign(pmesh->npolys, kWalkableFlag);
  m.details.assign(dmesh->meshes, dmesh->meshes + dmesh->nmeshes * 4);
  m.detailVerts.assign(dmesh->verts, dmesh->verts + dmesh->nverts * 3);
  m.detailTris.assign(dmesh->tris, dmesh->tris + dmesh->ntris * 4);
  buildDetour(*impl);
  // The constructor is private, so make_unique cannot call it.
  return std::unique_ptr<NavMeshData>(new NavMeshData(std::move(impl)));
}

namespace {

// Appends values as their raw bytes in the machine's own byte order, with nothing between them.
class Writer {
 public:
  template <class T>
  void Put(const T& v) {
    out_.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  // Writes no length: the caller puts a count first, or the reader derives it from an earlier one.
  template <class T>
  void PutAll(const std::vector<T>& items) {
    out_.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// Walks the bytes from front to back. at_ never passes the end, so the size left, bytes_.size() -
// at_, cannot wrap. The bytes must outlive the reader.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  T Get(const char* field) {
    T v;
    Take(&v, sizeof v, field);
    return v;
  }
  template <class T>
  std::vector<T> GetAll(std::size_t count, const char* field) {
    // Checked before the vector is made, so a false count does not allocate memory. Dividing
    // avoids an overflowing product: 10 bytes left allow at most 5 16-bit items.
    if (count > (bytes_.size() - at_) / sizeof(T)) Fail(std::string(field) + " runs past the end of the asset");
    std::vector<T> items(count);
    Take(items.data(), count * sizeof(T), field);
    return items;
  }
  std::uint32_t Count(const char* field, std::uint32_t limit) {
    auto n = Get<std::uint32_t>(field);
    if (n > limit) Fail(std::string(field) + " is " + std::to_string(n) + ", more than " + std::to_string(limit));
    return n;
  }
  bool atEnd() const { return at_ == bytes_.size(); }
  [[noreturn]] static void Fail(const std::string& what) { throw NavMeshFormatError("nav-mesh asset: " + what); }

 private:
  void Take(void* to, std::size_t size, const char* field) {
    if (size > bytes_.size() - at_) Fail(std::string(field) + " runs past the end of the asset");
    if (size == 0) return;  // an empty list has no storage to copy into
    std::memcpy(to, bytes_.data() + at_, size);
    at_ += size;
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Tests what Detour would follow blindly: indices, ranges and sizes. Read has already matched the
// list lengths to the counts and held nvp to 3 to 6, which the pointer steps below rely on.
void checkMesh(const PolyMesh& m) {
  auto fail = [](const std::string& what) { Reader::Fail(what); };
  for (int i = 0; i < 3; ++i)
    if (!near(m.bmin[i]) || !near(m.bmax[i]) || m.bmin[i] > m.bmax[i])
      fail("bounds must be ordered and within a million units");
  // Negated so that NaN fails.
  if (!(m.cs > 0) || !(m.ch > 0) || !(m.cs <= kLargestCell) || !(m.ch <= kLargestCell))
    fail("cell sizes must be positive and at most 100");
  if (!(m.walkableHeight >= 0) || !(m.walkableRadius >= 0) || !(m.walkableClimb >= 0) || !finite(m.walkableHeight) ||
      !finite(m.walkableRadius) || !finite(m.walkableClimb))
    fail("agent sizes must be finite and not negative");
  const int nv = m.vertCount(), np = m.polyCount(), nvp = m.nvp;
  const int ndv = static_cast<int>(m.detailVerts.size() / 3), ndt = static_cast<int>(m.detailTris.size() / 4);
  for (float f : m.detailVerts)
    if (!near(f)) fail("a detail vertex is not within a million units");
  for (int p = 0; p < np; ++p) {
    const std::uint16_t* poly = &m.polys[static_cast<std::size_t>(p) * 2 * nvp];
    const std::string at = "polygon " + std::to_string(p);
    // The polygon ends at its first kNoIndex; the checks below insist that the slots after it are
    // empty too.
    int count = 0;
    while (count < nvp && poly[count] != kNoIndex) ++count;
    if (count < 3) fail(at + " has fewer than 3 vertices");
    for (int j = 0; j < nvp; ++j) {
      if (j < count && poly[j] >= nv) fail(at + " names a vertex outside the vertices");
      if (j >= count && poly[j] != kNoIndex) fail(at + " has a vertex after its end");
      // Slot nvp + j is the neighbour across the edge that starts at vertex j.
      const std::uint16_t nei = poly[nvp + j];
      if (j >= count || nei == kNoIndex) continue;
      // The top bit marks a tile border, with the side in the low four bits: 0 to 3, or 15 for
      // none. So 0x8002 passes and 0x8005 fails.
      if (nei & 0x8000) {
        int dir = nei & 0xf;
        if (dir > 3 && dir != 0xf) fail(at + " has a portal of no side");
      } else if (nei >= np) {
        fail(at + " names a neighbour outside the polygons");
      }
    }
    const std::uint32_t* d = &m.details[static_cast<std::size_t>(p) * 4];
    // Detail vertices begin with the polygon's own, so there are at least count of them. Testing
    // the base first keeps ndv - d[0] from wrapping: of 10 vertices, base 8 with count 3 fails, as
    // only 2 are left.
    if (d[1] < static_cast<std::uint32_t>(count) || d[0] > static_cast<std::uint32_t>(ndv) || d[1] > ndv - d[0])
      fail(at + " has detail vertices outside the detail vertices");
    if (d[3] < 1 || d[2] > static_cast<std::uint32_t>(ndt) || d[3] > ndt - d[2])
      fail(at + " has detail triangles outside the detail triangles");
    for (std::uint32_t t = d[2]; t < d[2] + d[3]; ++t)
      for (int k = 0; k < 3; ++k)
        if (m.detailTris[t * 4 + k] >= d[1]) fail(at + " has a detail triangle naming a vertex outside its own");
  }
}

}  // namespace

// The polygon count stands for four lists, as their lengths follow from it and nvp.
std::string NavMeshData::Write() const {
  const PolyMesh& m = impl_->mesh;
  Writer w;
  for (char c : kMagic) w.Put(c);
  w.Put(kVersion);
  for (float f : m.bmin) w.Put(f);
  for (float f : m.bmax) w.Put(f);
  w.Put(m.cs);
  w.Put(m.ch);
  w.Put(m.walkableHeight);
  w.Put(m.walkableRadius);
  w.Put(m.walkableClimb);
  w.Put(static_cast<std::uint32_t>(m.nvp));
  w.Put(static_cast<std::uint32_t>(m.vertCount()));
  w.PutAll(m.verts);
  w.Put(static_cast<std::uint32_t>(m.polyCount()));
  w.PutAll(m.polys);
  w.PutAll(m.flags);
  w.PutAll(m.areas);
  w.PutAll(m.details);
  w.Put(static_cast<std::uint32_t>(m.detailVerts.size() / 3));
  w.PutAll(m.detailVerts);
  w.Put(static_cast<std::uint32_t>(m.detailTris.size() / 4));
  w.PutAll(m.detailTris);
  return w.Take();
}

std::unique_ptr<NavMeshData> NavMeshData::Read(std::string_view bytes) {
  Reader r(bytes);
  char magic[4];
  for (char& c : magic) c = r.Get<char>("the file tag");
  if (std::memcmp(magic, kMagic, 4) != 0) Reader::Fail("the file tag is not \"GNAV\"");
  // Tested before the other fields, whose layout depends on it.
  if (auto v = r.Get<std::uint32_t>("version"); v != kVersion)
    Reader::Fail("version " + std::to_string(v) + " is not " + std::to_string(kVersion));
  auto impl = std::make_unique<Impl>();
  PolyMesh& m = impl->mesh;
  for (float& f : m.bmin) f = r.Get<float>("bounds");
  for (float& f : m.bmax) f = r.Get<float>("bounds");
  m.cs = r.Get<float>("cell size");
  m.ch = r.Get<float>("cell height");
  m.walkableHeight = r.Get<float>("agent height");
  m.walkableRadius = r.Get<float>("agent radius");
  m.walkableClimb = r.Get<float>("agent climb");
  // A value too big for int turns negative and fails the lower bound.
  m.nvp = static_cast<int>(r.Get<std::uint32_t>("vertices per polygon"));
  if (m.nvp < 3 || m.nvp > DT_VERTS_PER_POLYGON) Reader::Fail("vertices per polygon must be 3 to 6");
  // Keeps each vertex number below kNoIndex.
  const std::uint32_t nv = r.Count("vertex count", kNoIndex - 1);
  if (nv < 3) Reader::Fail("vertex count is below 3");
  m.verts = r.GetAll<std::uint16_t>(nv * 3ull, "vertices");
  const std::uint32_t np = r.Count("polygon count", 1u << 20);
  if (np < 1) Reader::Fail("polygon count is 0");
  // The ull makes the product 64-bit. Ten polygons of nvp 6 take 120 values.
  m.polys = r.GetAll<std::uint16_t>(np * 2ull * m.nvp, "polygons");
  m.flags = r.GetAll<std::uint16_t>(np, "polygon flags");
  m.areas = r.GetAll<std::uint8_t>(np, "polygon areas");
  m.details = r.GetAll<std::uint32_t>(np * 4ull, "detail meshes");
  const std::uint32_t ndv = r.Count("detail vertex count", 1u << 24);
  m.detailVerts = r.GetAll<float>(ndv * 3ull, "detail vertices");
  const std::uint32_t ndt = r.Count("detail triangle count", 1u << 24);
  m.detailTris = r.GetAll<std::uint8_t>(ndt * 4ull, "detail triangles");
  if (!r.atEnd()) Reader::Fail("bytes follow the detail triangles");
  // Must come before buildDetour. It also stays outside the try: NavMeshFormatError is a
  // runtime_error, and its message would get the prefix twice.
  checkMesh(m);
  try {
    buildDetour(*impl);
  } catch (const std::runtime_error& e) {
    Reader::Fail(e.what());
  }
  return std::unique_ptr<NavMeshData>(new NavMeshData(std::move(impl)));
}

// Searches a box around the point, then keeps the result only if it lies within the true distance.
std::optional<glm::vec3> NavMeshData::SamplePosition(const glm::vec3& point, float maxDistance) const {
  if (!(maxDistance >= 0) || !Reachable(point)) return std::nullopt;
  // Caps the search box at 10,000 units each way; the distance test below still uses maxDistance.
  const float d = std::min(maxDistance, 1e4f);
  const float extents[3] = {d, d, d};
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  float nearest[3];
  // Finding no polygon is a success with a ref of 0, so both are tested.
  if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, extents, &filter, &ref, nearest)) || ref == 0)
    return std::nullopt;
  glm::vec3 found{nearest[0], nearest[1], nearest[2]};
  glm::vec3 gap = found - point;
  // The box reaches further at its corners: with maxDistance 4, a point off by (3, 0, 3) is inside
  // it but 4.24 away, so it is refused.
  if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z > maxDistance * maxDistance) return std::nullopt;
  return found;
}

bool NavMeshData::Reachable(const glm::vec3& point) { return near(point.x) && near(point.y) && near(point.z); }

int NavMeshData::polygonCount() const { return impl_->mesh.polyCount(); }
float NavMeshData::agentRadius() const { return impl_->mesh.walkableRadius; }
dtNavMesh& NavMeshData::native() const { return *impl_->nav; }
// The query keeps its search nodes inside itself, so two searches must not run on it at once.
dtNavMeshQuery& NavMeshData::query() const { return *impl_->query; }

}  // namespace Engine::NavServer
