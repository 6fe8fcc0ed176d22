/*
 * Builds looping creature animations as closures that turn a phase angle into bone offsets. The
 * per-plan builders write the motions, with shared helpers for faces and legs, and a wrapper turns
 * seconds into a whole number of frames and time into phase. Nothing is posed here: a closure runs
 * when its clip is sampled, adding to whatever pose it is given. Turns on the same bone add up
 * component by component, so a helper and a clip can both drive one bone, in either order. Bones
 * are reached by name, so the names must match those the creature models use.
 */
#include "ClipCatalog.h"

#include <cmath>

namespace {

// One full loop of phase. The motions take sines and cosines of whole multiples of the phase, with
// constant offsets at most, so their values at 0 and at 2π agree. A factor such as 1.5 would leave
// a jump at the seam.
constexpr float kTau = 2.0f * Mathf::PI;

// Rounds to the nearest frame, so 0.32 s at 30 fps is 9.6 and becomes 10 frames. The floor of two
// keeps the length above zero for the division by it, and leaves a step between frames even for a
// zero duration.
int FramesFor(float seconds) { return std::max(2, static_cast<int>(std::lround(seconds * ClipCatalog::kFps))); }

// A looping clip of about `seconds`; `pose` gets the phase in radians, 0 to 2π over the baked
// length, so every loop closes.
ProceduralClip Clip(const char* name, float seconds, std::function<void(float, BonePose&)> pose,
                    bool rootMotion = false) {
  ProceduralClip c;
  c.name = name;
  c.frames = FramesFor(seconds);
  c.fps = ClipCatalog::kFps;
  c.loop = true;
  c.rootMotion = rootMotion;
  c.individualDifference = true;
  // Taken from the rounded frame count and not from `seconds`. With 10 frames the length is 0.333
  // s; dividing by the requested 0.32 s would carry the phase past 2π before the loop ends.
  const float length = static_cast<float>(c.frames) / static_cast<float>(c.fps);
  // The closure owns the pose function and the length, since it is called long after this function
  // has returned. Of 10 frames the last is sampled at nine tenths of the phase, so the start pose
  // is not doubled at the seam.
  c.sample = [pose = std::move(pose), length](float t, BonePose& out) { pose(kTau * t / length, out); };
  return c;
}

// Shared by both plans: head, jaw, ears and tail.
void Face(BonePose& pose, float p, float headYaw, float jawOpen, float earFlap, float tailSwing) {
  pose.Rotate("Head", {0, headYaw * std::sin(p), 0});
  // Used as given, not swung here; callers that want a moving jaw pass an angle that already
  // depends on the phase.
  pose.Rotate("Jaw", {jawOpen, 0, 0});
  pose.Rotate("EarL", {0, 0, earFlap * std::sin(2 * p)});
  pose.Rotate("EarR", {0, 0, -earFlap * std::sin(2 * p)});
  pose.Rotate("Tail1", {0, tailSwing * std::sin(p), 0});
  // The tip trails the base by 0.8 radians and swings 1.3 times as wide, which gives a whip-like
  // follow-through.
  pose.Rotate("Tail2", {0, tailSwing * 1.3f * std::sin(p - 0.8f), 0});
}

void Legs(BonePose& pose, const char* left, const char* right, float swing, float p, float kneeBase, float kneeBend) {
  const std::string l = left, r = right;
  // A negative x turn brings a hanging leg forward (+z). At a quarter of the loop the left thigh
  // is fully forward and the right one fully back.
  pose.Rotate(l + "Upper", {-swing * std::sin(p), 0, 0});
  pose.Rotate(r + "Upper", {swing * std::sin(p), 0, 0});
  // The knee bends beyond its base while its own thigh swings forward, so the foot lifts on the
  // way and the other leg stays straighter. With a base of 15 and a bend of 55, phase 0 gives 70
  // degrees on the left and 15 on the right.
  pose.Rotate(l + "Lower", {kneeBase + kneeBend * std::max(0.0f, std::cos(p)), 0, 0});
  pose.Rotate(r + "Lower", {kneeBase + kneeBend * std::max(0.0f, -std::cos(p)), 0, 0});
}

// --- Bipeds -------------------------------------------------------------------------------

std::vector<ProceduralClip> BipedClips(const CreatureModel& m) {
  // Hip shifts are fractions of the height, so that a large creature bobs in proportion to a small
  // one.
  const float h = m.height;
  std::vector<ProceduralClip> clips;
  clips.push_back(Clip("Falling", 0.6f, [h](float p, BonePose& pose) {
    pose.Rotate("ArmLUpper", {20 * std::sin(p), 0, -150 + 25 * std::sin(p)});
    // The sway has the same sign on both arms, so they tip to one side together and look
    // uncontrolled: at a quarter loop the left is at -125 and the right at 175.
    pose.Rotate("ArmRUpper", {-20 * std::sin(p), 0, 150 + 25 * std::sin(p)});
    pose.Rotate("ArmLLower", {-30 + 20 * std::sin(2 * p), 0, 0});
    pose.Rotate("ArmRLower", {-30 - 20 * std::sin(2 * p), 0, 0});
    Legs(pose, "LegL", "LegR", 35, p, 20, 40);
    pose.Rotate("Spine", {-15, 0, 0});
    pose.Shift("Hips", {0, 0.02f * h * std::sin(2 * p), 0});
    Face(pose, p, 20, 30, 20, 40);
  }));
  clips.push_back(Clip("Jump", 0.5f, [h](float p, BonePose& pose) {
    // In the air: knees tucked, legs paddling, arms thrown up.
    pose.Rotate("LegLUpper", {-55 - 15 * std::sin(p), 0, 0});
    pose.Rotate("LegRUpper", {-45 + 15 * std::sin(p), 0, 0});
    pose.Rotate("LegLLower", {75 + 10 * std::sin(p), 0, 0});
    pose.Rotate("LegRLower", {70 - 10 * std::sin(p), 0, 0});
    pose.Rotate("ArmLUpper", {-30, 0, -110 + 15 * std::sin(p)});
    pose.Rotate("ArmRUpper", {-30, 0, 110 - 15 * std::sin(p)});
    pose.Rotate("Spine", {15, 0, 0});
    // A constant lift, not an arc, so the height has no seam where the loop restarts.
    pose.Shift("Hips", {0, 0.15f * h, 0});
    Face(pose, p, 5, 20, 15, 25);
  }));
  clips.push_back(Clip("Crawl", 1.0f, [h](float p, BonePose& pose) {
    // Climbing down: bent over, hands reaching down in turn.
    pose.Rotate("Spine", {45, 0, 5 * std::sin(p)});
    // Takes back 30 of the spine's 45 degrees, so the face does not point at the ground.
    pose.Rotate("Head", {-30, 0, 0});
    pose.Rotate("ArmLUpper", {-60 + 30 * std::sin(p), 0, 0});
    pose.Rotate("ArmRUpper", {-60 - 30 * std::sin(p), 0, 0});
    pose.Rotate("ArmLLower", {-20 - 20 * std::max(0.0f, std::cos(p)), 0, 0});
    pose.Rotate("ArmRLower", {-20 - 20 * std::max(0.0f, -std::cos(p)), 0, 0});
    // The half-turn offset brings a leg forward together with the arm on its own side.
    Legs(pose, "LegL", "LegR", 25, p + Mathf::PI, 30, 30);
    // Adds to the swing from Legs, so the thighs move between -55 and -5 degrees.
    pose.Rotate("LegLUpper", {-30, 0, 0});
    pose.Rotate("LegRUpper", {-30, 0, 0});
    pose.Shift("Hips", {0, -0.12f * h + 0.02f * h * std::sin(2 * p), 0});
    Face(pose, p, 10, 10, 10, 20);
  }));
  clips.push_back(Clip("Run", m.runCycle, [h](float p, BonePose& pose) {
    Legs(pose, "LegL", "LegR", 45, p, 15, 55);
    // Opposite in sign to the leg on the same side, so arms and legs counter-swing.
    pose.Rotate("ArmLUpper", {40 * std::sin(p), 0, 0});
    pose.Rotate("ArmRUpper", {-40 * std::sin(p), 0, 0});
    pose.Rotate("ArmLLower", {-45, 0, 0});
    pose.Rotate("ArmRLower", {-45, 0, 0});
    pose.Rotate("Spine", {10, 8 * std::sin(p), 0});
    // The yaw cancels the spine's twist and keeps the head facing ahead, which is why Face gets no
    // head yaw below.
    pose.Rotate("Head", {-5, -8 * std::sin(p), 0});
    // The absolute cosine peaks twice per loop, once per step, at the moments the legs pass each
    // other.
    pose.Shift("Hips", {0, 0.035f * h * std::fabs(std::cos(p)), 0});
    Face(pose, p, 0, 15 + 10 * std::fabs(std::sin(p)), 12, 25);
  }));
  // Has to stay the last clip, because SpectatorClips picks it with back().
  clips.push_back(Clip("Idle", 2.0f, [h](float p, BonePose& pose) {
    pose.Rotate("Spine", {3 * std::sin(p), 0, 0});
    pose.Rotate("ArmLUpper", {0, 0, -4 * std::sin(p)});
    pose.Rotate("ArmRUpper", {0, 0, 4 * std::sin(p)});
    // The factor runs from 0 to 2, so the hips sink by up to 0.01 of the height and never rise
    // above rest.
    pose.Shift("Hips", {0, -0.005f * h * (1 + std::sin(p)), 0});
    Face(pose, p, 20, 4 + 3 * std::sin(2 * p), 6, 15);
  }));
  return clips;
}

// --- Quadrupeds -----------------------------------------------------------------------------

std::vector<ProceduralClip> QuadrupedClips(const CreatureModel& m) {
  const float h = m.height;
  std::vector<ProceduralClip> clips;
  clips.push_back(Clip("Falling", 0.6f, [](float p, BonePose& pose) {
    // Legs spread wide and scrabbling.
    for (const char* leg : {"FrontL", "BackL"}) pose.Rotate(std::string(leg) + "Upper", {25 * std::sin(p), 0, -45 + 10 * std::sin(2 * p)});
    // Mirrors the left side, so the legs splay outwards together: -55 and 55 degrees at an eighth
    // of the loop.
    for (const char* leg : {"FrontR", "BackR"}) pose.Rotate(std::string(leg) + "Upper", {-25 * std::sin(p), 0, 45 - 10 * std::sin(2 * p)});
    for (const char* leg : {"FrontLLower", "FrontRLower", "BackLLower", "BackRLower"}) pose.Rotate(leg, {30 + 20 * std::sin(2 * p), 0, 0});
    pose.Rotate("Spine", {-10, 0, 0});
    pose.Rotate("Head", {-25, 0, 0});
    pose.Rotate("Tail1", {-30, 0, 0});
    Face(pose, p, 20, 30, 25, 40);
  }));
  clips.push_back(Clip("Jump", 0.5f, [h](float p, BonePose& pose) {
    // Stretched out in the air: front legs reaching, back legs trailing.
    pose.Rotate("FrontLUpper", {-60 + 8 * std::sin(p), 0, 0});
    pose.Rotate("FrontRUpper", {-55 - 8 * std::sin(p), 0, 0});
    pose.Rotate("BackLUpper", {55 + 8 * std::sin(p), 0, 0});
    pose.Rotate("BackRUpper", {50 - 8 * std::sin(p), 0, 0});
    for (const char* leg : {"FrontLLower", "FrontRLower"}) pose.Rotate(leg, {-20, 0, 0});
    for (const char* leg : {"BackLLower", "BackRLower"}) pose.Rotate(leg, {20, 0, 0});
    pose.Rotate("Spine", {-5, 0, 0});
    pose.Rotate("Tail1", {-20 + 10 * std::sin(p), 0, 0});
    pose.Shift("Hips", {0, 0.12f * h, 0});
    Face(pose, p, 0, 25, 20, 10);
  }));
  clips.push_back(Clip("Crawl", 1.0f, [h](float p, BonePose& pose) {
    // Slinking down: body low, legs bent, diagonal pairs stepping.
    pose.Rotate("FrontLUpper", {-20 - 25 * std::sin(p), 0, 0});
    // Same sign as the front left leg, which makes the diagonal pair; the other two use the
    // opposite sign.
    pose.Rotate("BackRUpper", {-10 - 25 * std::sin(p), 0, 0});
    pose.Rotate("FrontRUpper", {-20 + 25 * std::sin(p), 0, 0});
    pose.Rotate("BackLUpper", {-10 + 25 * std::sin(p), 0, 0});
    for (const char* leg : {"FrontLLower", "FrontRLower", "BackLLower", "BackRLower"}) pose.Rotate(leg, {50, 0, 0});
    pose.Rotate("Spine", {10, 0, 0});
    pose.Rotate("Head", {15, 0, 0});
    pose.Shift("Hips", {0, -0.18f * h, 0});
    Face(pose, p, 15, 5, 8, 15);
  }));
  clips.push_back(Clip("Run", m.runCycle, [h](float p, BonePose& pose) {
    // A gallop: the front pair reaches while the back pair pushes.
    pose.Rotate("FrontLUpper", {-40 * std::sin(p), 0, 0});
    // Trails the left front leg by half a radian, so the paws do not land at once. The lower legs
    // below repeat the phase offsets of their upper legs, and the two have to be changed together.
    pose.Rotate("FrontRUpper", {-40 * std::sin(p - 0.5f), 0, 0});
    pose.Rotate("BackLUpper", {40 * std::sin(p + 0.3f), 0, 0});
    pose.Rotate("BackRUpper", {40 * std::sin(p - 0.2f), 0, 0});
    pose.Rotate("FrontLLower", {10 + 45 * std::max(0.0f, -std::cos(p)), 0, 0});
    pose.Rotate("FrontRLower", {10 + 45 * std::max(0.0f, -std::cos(p - 0.5f)), 0, 0});
    pose.Rotate("BackLLower", {10 + 40 * std::max(0.0f, std::cos(p + 0.3f)), 0, 0});
    pose.Rotate("BackRLower", {10 + 40 * std::max(0.0f, std::cos(p - 0.2f)), 0, 0});
    pose.Rotate("Hips", {-6 * std::sin(p), 0, 0});
    pose.Rotate("Spine", {10 * std::sin(p), 0, 0});
    // Cancels the spine's pitch so the head stays steadier than the back.
    pose.Rotate("Head", {-10 * std::sin(p), 0, 0});
    pose.Rotate("Tail1", {20 * std::sin(p), 0, 0});
    pose.Rotate("EarL", {25 * std::sin(p), 0, 0});
    pose.Rotate("EarR", {25 * std::sin(p), 0, 0});
    pose.Shift("Hips", {0, 0.05f * h * std::sin(p), 0});
    // No ear flap is asked for, as both ears already swing back and forth above.
    Face(pose, p, 0, 20, 0, 10);
  }));
  clips.push_back(Clip("Idle", 2.0f, [h](float p, BonePose& pose) {
    pose.Rotate("Spine", {2 * std::sin(p), 0, 0});
    pose.Rotate("Head", {5 * std::sin(2 * p), 0, 0});
    pose.Shift("Hips", {0, -0.008f * h * (1 + std::sin(p)), 0});
    Face(pose, p, 25, 5 + 5 * std::sin(2 * p), 10, 30);
  }));
  return clips;
}

}  // namespace

std::vector<ProceduralClip> ClipCatalog::ChaserClips(const CreatureModel& model) {
  // A plan other than Biped falls through to the quadruped clips.
  return model.plan == BodyPlan::Biped ? BipedClips(model) : QuadrupedClips(model);
}

std::vector<ProceduralClip> ClipCatalog::SpectatorClips(const CreatureModel& model) {
  // Built as a biped without looking at the model's plan.
  std::vector<ProceduralClip> biped = BipedClips(model);
  std::vector<ProceduralClip> clips;
  clips.push_back(biped.back());  // Idle
  const float h = model.height;
  clips.push_back(Clip(
      "Cheer", 1.2f,
      [h](float p, BonePose& pose) {
        // Zero for half the time, giving two hops per loop. On the ground the knees bend 25
        // degrees and the hips sink 0.03 of the height; at the top the legs are straight and the
        // hips are 0.08 above rest.
        const float hop = std::max(0.0f, std::sin(2 * p));
        pose.Rotate("ArmLUpper", {-10, 0, -155 + 15 * std::sin(2 * p)});
        pose.Rotate("ArmRUpper", {-10, 0, 155 - 15 * std::sin(2 * p + 0.6f)});
        pose.Rotate("ArmLLower", {-25 + 15 * std::sin(4 * p), 0, 0});
        pose.Rotate("ArmRLower", {-25 - 15 * std::sin(4 * p), 0, 0});
        pose.Rotate("LegLLower", {25 * (1 - hop), 0, 0});
        pose.Rotate("LegRLower", {25 * (1 - hop), 0, 0});
        pose.Rotate("LegLUpper", {-12 * (1 - hop), 0, 0});
        pose.Rotate("LegRUpper", {-12 * (1 - hop), 0, 0});
        pose.Shift("Hips", {0, 0.08f * h * hop - 0.03f * h * (1 - hop), 0});
        pose.Rotate("Head", {-15, 0, 0});
        pose.Rotate("Jaw", {15 + 10 * std::sin(2 * p), 0, 0});
        // Root motion: a side-step back and forth with a sway of the shoulders' facing.
        pose.Shift("Root", {0.1f * std::sin(p), 0, 0});
        // Shift and turn both pass through zero at the ends of the loop, so the summed root motion
        // closes. The shift is 0.1 m whatever the height.
        pose.Rotate("Root", {0, 12 * std::sin(p), 0});
      },
      true));
  return clips;
}
