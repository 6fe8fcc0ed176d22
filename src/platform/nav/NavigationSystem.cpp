/*
 * Keeps registered agents walking on a baked Detour mesh and copies the crowd's results back to
 * their transforms. Baking builds the mesh, then the query and crowd that depend on it, numbers
 * the islands and puts the registered agents back in. Each update first re-seats agents whose
 * transforms were moved from outside, then pushes parameters, steps the crowd and writes the
 * transforms. An agent's crowdIndex_ ties it to its crowd slot, with -1 meaning off the mesh, and
 * placedAt_ tells the system's own moves from those of others.
 */
#include "platform/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSourceTag.h"

namespace {
// Size of the search node pool of query_; the crowd plans its paths with a query of its own.
constexpr int kQueryNodes = 2048;
// Bounds the crowd's neighbour grid; larger agents still walk, they only see fewer neighbours.
constexpr float kMaxAgentRadius = 2.0f;  // m
// A destination is looked for this far around the asked point. [Units: m, half extents]
constexpr float kDestinationExtents[3] = {5.0f, 10.0f, 5.0f};
// A transform further than this from where the agent left it was moved by someone else.
constexpr float kMovedTolerance = 1e-3f;  // m
// Below this speed the facing holds still rather than follow steering noise.
constexpr float kTurnMinSpeed = 0.05f;  // m/s
// No velocity-sampling avoidance: against the mesh border it jitters at goals on an edge (where
// a partial path ends), and separation plus the crowd's overlap resolution keep a pack apart.
constexpr unsigned char kSteering =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;

const dtQueryFilter& Filter() {
  static const dtQueryFilter filter;
  return filter;
}

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

// Ranges scale with the radius: at 0.5 m an agent looks 6 m around for neighbours and walls and
// optimises its path over 15 m. Fields not set here stay zero, which selects the crowd's first
// query filter.
dtCrowdAgentParams CrowdParams(const NavMeshAgent& agent) {
  dtCrowdAgentParams params{};
  params.radius = agent.radius;
  params.height = agent.height;
  params.maxAcceleration = agent.acceleration;
  params.maxSpeed = agent.speed;
  params.collisionQueryRange = agent.radius * 12.0f;
  params.pathOptimizationRange = agent.radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = kSteering;
  return params;
}
}  // namespace

bool NavigationSystem::Bake(const NavMeshBuildSettings& settings) {
  NavMeshBuilder builder;
  for (NavMeshSourceTag* source : FindObjectsOfType<NavMeshSourceTag>()) builder.Add(*source);
  // The old mesh goes before the new one is built, so a failed build leaves no mesh and every
  // agent off it.
  Clear();
  mesh_ = builder.Build(settings);
  if (!mesh_) return false;

  query_.reset(dtAllocNavMeshQuery());
  crowd_.reset(dtAllocCrowd());
  if (dtStatusFailed(query_->init(mesh_.get(), kQueryNodes)) ||
      !crowd_->init(kInitialAgents, kMaxAgentRadius, mesh_.get())) {
    Log::Error("Navigation bake failed: out of memory for queries");
    Clear();
    return false;
  }
  crowdCapacity_ = kInitialAgents;
  FindIslands();

  for (NavMeshAgent* agent : agents_) {
    const bool hadDestination = agent->hasDestination_;
    // Cleared first, so an agent that finds no mesh here, or whose goal no longer has any nearby,
    // ends without a destination. SetDestination snaps the old goal to the new mesh and sets the
    // flag again.
    agent->hasDestination_ = false;
    if (Place(*agent, agent->transform()->position()) && hadDestination) SetDestination(*agent, agent->destination_);
  }
  return true;
}

// The crowd and the query hold plain pointers to the mesh, so they are released before it. Slot
// indices mean nothing without their crowd and are reset too, but hasDestination_ survives because
// Bake reads it afterwards to restore the goals.
void NavigationSystem::Clear() {
  for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
  crowd_.reset();
  crowdCapacity_ = 0;
  query_.reset();
  mesh_.reset();
  polyIsland_.clear();
  islandCount_ = 0;
}

bool NavigationSystem::SamplePosition(const Vector3& position, float maxDistance, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  if (!query_) return false;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  query_->findNearestPoly(&position.x, extents, &Filter(), &ref, nearest);
  if (!ref) return false;
  const Vector3 point = ToVector(nearest);
  const float distance = Vector3::Distance(point, position);
  // The search volume is a box, so its corners reach past maxDistance: with a limit of 1 m, a
  // point offset by (0.9, 0.9, 0) is inside the box but about 1.27 m away, and is refused.
  if (distance > maxDistance) return false;
  hit.position = point;
  hit.distance = distance;
  hit.hit = true;
  hit.island = IslandOf(ref);
  return true;
}

std::vector<Vector3> NavigationSystem::Triangles() const {
  std::vector<Vector3> out;
  if (!mesh_) return out;
  const dtNavMesh& nav = *mesh_;
  const dtMeshTile* tile = nav.getTile(0);
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    if (poly.getType() != DT_POLYTYPE_GROUND) continue;
    const dtPolyDetail& detail = tile->detailMeshes[i];
    for (int j = 0; j < detail.triCount; ++j) {
      // Detail triangles take four bytes each: three corner indices and one byte of edge flags.
      const unsigned char* tri = &tile->detailTris[(detail.triBase + static_cast<unsigned>(j)) * 4];
      for (int k = 0; k < 3; ++k) {
        // Indices below vertCount name the polygon's own corners, the rest its extra detail
        // vertices. On a five-cornered polygon, index 6 is the detail vertex at vertBase + 1.
        const float* v = tri[k] < poly.vertCount
                             ? &tile->verts[poly.verts[tri[k]] * 3]
                             : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
        out.push_back(ToVector(v));
      }
    }
  }
  return out;
}

void NavigationSystem::NavigationUpdate(float dt) {
  if (!crowd_ || dt <= 0.0f) return;
  // Agents moved by others since the last frame (a jump's landing) walk on from there.
  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ < 0) continue;
    const Vector3 now = agent->transform()->position();
    if (Vector3::Distance(now, agent->placedAt_) <= kMovedTolerance) continue;
    const bool hadDestination = agent->hasDestination_;
    RemoveFromCrowd(*agent);
    if (Place(*agent, now) && hadDestination) SetDestination(*agent, agent->destination_);
  }
  // Settings may have changed since the last frame; agents near their goal brake.
  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ >= 0) PushParameters(*agent);
  }
  // Plan, steer, avoid and move the whole crowd.
  crowd_->update(dt, nullptr);
  // Transforms follow their agents.
  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ >= 0) FollowCrowd(*agent, dt);
  }
}

void NavigationSystem::Register(NavMeshAgent& agent) {
  // A repeated call must not list the agent twice, or each update would handle it twice.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
  agent.hasDestination_ = false;
  // The result may be ignored: an agent with no mesh in reach stays listed, and a later Bake or
  // Warp can still place it.
  Place(agent, agent.transform()->position());
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
  RemoveFromCrowd(agent);
  agent.hasDestination_ = false;
  // The list holds plain pointers, so an agent has to be unregistered before it is destroyed.
  // Erasing this way keeps the joining order of the others.
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, const Vector3& target) {
  if (agent.crowdIndex_ < 0) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  query_->findNearestPoly(&target.x, kDestinationExtents, &Filter(), &ref, nearest);
  if (!ref) return false;
  agent.destination_ = ToVector(nearest);
  agent.hasDestination_ = true;

  dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
  // In the remaining states a path is requested, being computed or already in use, so it can be
  // kept.
  const bool planning = ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
                        ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
                        ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
  if (!planning || ref != agent.requestedPoly_) {
    crowd_->requestMoveTarget(agent.crowdIndex_, ref, nearest);
    agent.requestedPoly_ = ref;
    return true;
  }
  // The goal stays on the polygon already planned for (a chased target moving a little, called
  // every step): slide the goal along instead of planning the path again.
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getLastPoly() == ref) {
    ag->corridor.moveTargetPosition(nearest, query_.get(), &Filter());
  }
  // While a path is still being computed, the crowd reads this position when the result arrives,
  // so the newest goal is used without a second request.
  dtVcopy(ag->targetPos, nearest);
  return true;
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const Vector3& position) {
  if (!query_) return false;
  // Here `position` is a point at mesh level, without baseOffset, unlike the transform position
  // that Place takes. The lookup comes before any change, so a miss leaves the agent where it was.
  const float extents[3] = {2.0f * agent.radius, agent.height, 2.0f * agent.radius};
  dtPolyRef ref = 0;
  float nearest[3];
  query_->findNearestPoly(&position.x, extents, &Filter(), &ref, nearest);
  if (!ref) return false;
  const bool hadDestination = agent.hasDestination_;
  RemoveFromCrowd(agent);
  // Place subtracts baseOffset again: with an offset of 1 and mesh at height 0, the transform goes
  // to 1 and Place searches around 0.
  const Vector3 standing = ToVector(nearest) + Vector3(0.0f, agent.baseOffset, 0.0f);
  agent.transform()->SetPosition(standing);
  if (!Place(agent, standing)) return false;
  if (hadDestination) SetDestination(agent, agent.destination_);
  return true;
}

Vector3 NavigationSystem::Velocity(const NavMeshAgent& agent) const {
  if (agent.crowdIndex_ < 0) return Vector3::zero();
  return ToVector(crowd_->getAgent(agent.crowdIndex_)->vel);
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
  if (agent.crowdIndex_ < 0 || !agent.hasDestination_) return 0.0f;
  const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
  // Infinity stands for "not known yet", so a caller comparing with a stopping distance does not
  // take an unplanned path for an arrival.
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return std::numeric_limits<float>::infinity();
  if (ag->ncorners == 0) return 0.0f;
  float length = dtVdist(ag->npos, &ag->cornerVerts[0]);
  for (int i = 1; i < ag->ncorners; ++i) length += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
  // The crowd keeps just the next few corners. Unless the last one is the end of the path, their
  // sum covers only part of the way and would read too short.
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) return std::numeric_limits<float>::infinity();
  return length;
}

// Overwrites crowdIndex_ without releasing an earlier slot, so the agent must be out of the crowd
// before this is called.
bool NavigationSystem::Place(NavMeshAgent& agent, const Vector3& position) {
  if (!crowd_) return false;
  // Reach: twice the radius around, the height above and below.
  const float extents[3] = {2.0f * agent.radius, agent.height, 2.0f * agent.radius};
  dtPolyRef ref = 0;
  float nearest[3];
  const Vector3 foot = position - Vector3(0.0f, agent.baseOffset, 0.0f);
  query_->findNearestPoly(&foot.x, extents, &Filter(), &ref, nearest);
  if (!ref) return false;
  const dtCrowdAgentParams params = CrowdParams(agent);
  int index = crowd_->addAgent(nearest, &params);
  // The joining agent still has index -1 here, so GrowCrowd skips it and the second addAgent gives
  // it its only slot.
  if (index < 0 && GrowCrowd()) index = crowd_->addAgent(nearest, &params);
  if (index < 0) return false;
  agent.crowdIndex_ = index;
  agent.requestedPoly_ = 0;
  // Stores the transform's position, not the mesh point, because the next update compares it with
  // the transform to detect outside moves.
  agent.placedAt_ = agent.transform()->position();
  return true;
}

bool NavigationSystem::GrowCrowd() {
  const int capacity = crowdCapacity_ * 2;
  CrowdPtr bigger(dtAllocCrowd());
  if (!bigger || !bigger->init(capacity, kMaxAgentRadius, mesh_.get())) {
    Log::Error("Navigation crowd cannot grow to " + std::to_string(capacity) + " agents: out of memory; agent left off the mesh");
    return false;
  }
  // The old crowd stays alive until the end of the function, as the loop reads each agent's state
  // from it. crowd_ is switched first because SetDestination works on crowd_.
  CrowdPtr old = std::move(crowd_);
  crowd_ = std::move(bigger);
  crowdCapacity_ = capacity;
  // In joining order, so the new crowd's indices, and its updates, repeat run to run.
  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ < 0) continue;
    const dtCrowdAgent* was = old->getAgent(agent->crowdIndex_);
    agent->crowdIndex_ = crowd_->addAgent(was->npos, &was->params);
    if (agent->crowdIndex_ < 0) continue;  // twice the room: only a mesh gone bad refuses
    dtCrowdAgent* now = crowd_->getEditableAgent(agent->crowdIndex_);
    // addAgent starts an agent at rest, so without these copies everyone would stop dead when the
    // crowd grows.
    dtVcopy(now->vel, was->vel);
    dtVcopy(now->dvel, was->dvel);
    dtVcopy(now->nvel, was->nvel);
    // Paths are not carried over; zero is no valid polygon, so the goal is requested afresh.
    agent->requestedPoly_ = 0;
    if (agent->hasDestination_) SetDestination(*agent, agent->destination_);
  }
  return true;
}

void NavigationSystem::RemoveFromCrowd(NavMeshAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  if (crowd_) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
}

void NavigationSystem::PushParameters(NavMeshAgent& agent) {
  dtCrowdAgentParams params = CrowdParams(agent);
  // Brake early enough to come to rest at the stopping distance.
  const float speed = Velocity(agent).magnitude();
  // Distance needed to stop, v² / 2a: at 4 m/s and 8 m/s² it is 1 m, so with a stopping distance
  // of 0.5 m braking starts 1.5 m before the goal.
  const float brakingDistance = agent.acceleration > 0.0f ? speed * speed / (2.0f * agent.acceleration) : 0.0f;
  if (agent.stoppingDistance > 0.0f && agent.hasDestination_ &&
      RemainingDistance(agent) <= agent.stoppingDistance + brakingDistance) {
    // Lasts for this frame only, since the parameters are rebuilt on each update; a goal that
    // moves away lets the agent speed up again.
    params.maxSpeed = 0.0f;
  }
  crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavigationSystem::FollowCrowd(NavMeshAgent& agent, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
  Transform* t = agent.transform();
  const Vector3 position = ToVector(ag->npos) + Vector3(0.0f, agent.baseOffset, 0.0f);
  if (position != agent.placedAt_) {
    t->SetPosition(position);
    // Read back rather than copied from `position`, so a difference introduced by the transform
    // itself does not count as an outside move on the next update.
    agent.placedAt_ = t->position();
  }
  // Height is dropped so that agents stay upright on slopes.
  const Vector3 flat(ag->vel[0], 0.0f, ag->vel[2]);
  if (flat.magnitude() > kTurnMinSpeed) {
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat), agent.angularSpeed * dt));
  }
}

void NavigationSystem::FindIslands() {
  // Flood over polygon links: each connected piece gets its own number.
  const dtNavMesh& nav = *mesh_;
  const dtMeshTile* tile = nav.getTile(0);
  const int count = tile->header->polyCount;
  polyIsland_.assign(static_cast<size_t>(count), -1);
  islandCount_ = 0;
  std::vector<int> open;
  for (int start = 0; start < count; ++start) {
    if (polyIsland_[static_cast<size_t>(start)] >= 0) continue;
    polyIsland_[static_cast<size_t>(start)] = islandCount_;
    open.assign(1, start);
    while (!open.empty()) {
      const int p = open.back();
      open.pop_back();
      for (unsigned int l = tile->polys[p].firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
        unsigned int salt = 0, tileIndex = 0, poly = 0;
        nav.decodePolyId(tile->links[l].ref, salt, tileIndex, poly);
        // Polygons are numbered when pushed, not when popped, so none enters the stack twice and
        // loops in the mesh end. If 0, 1 and 2 are linked and 3 stands alone, the numbers are 0,
        // 0, 0, 1 and the count is 2.
        if (tileIndex != 0 || polyIsland_[poly] >= 0) continue;
        polyIsland_[poly] = islandCount_;
        open.push_back(static_cast<int>(poly));
      }
    }
    ++islandCount_;
  }
}

int NavigationSystem::IslandOf(uint64_t poly) const {
  unsigned int salt = 0, tileIndex = 0, index = 0;
  mesh_->decodePolyId(static_cast<dtPolyRef>(poly), salt, tileIndex, index);
  // The polygon's index within the tile is also its index in polyIsland_.
  return index < polyIsland_.size() ? polyIsland_[index] : -1;
}
