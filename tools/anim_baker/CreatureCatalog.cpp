/*
 * Builds creature models out of bones and boxes from compact tables of proportions. The two body
 * builders lay out the skeleton, parents before children, hang boxes on it and call the shared
 * helpers for legs, eyes, ears and tail. Positions are relative to the parent bone, with y up, +z
 * forwards and -x on the side named left. Bone names are a contract with the animation clips,
 * which look them up by text. The spectator is an ordinary biped recoloured afterwards.
 */
#include "CreatureCatalog.h"

namespace {

// The body and claw colours also act as markers: Spectator finds the parts to repaint by comparing
// with them, so giving another part the same value would repaint that part too.
const Color kBody = Color::FromBytes(240, 240, 240);
const Color kBelly = Color::FromBytes(255, 250, 235);
const Color kDark = Color::FromBytes(40, 36, 44);
const Color kEye = Color::FromBytes(255, 255, 255);
const Color kTooth = Color::FromBytes(255, 252, 230);
const Color kClaw = Color::FromBytes(120, 110, 110);
const Color kInnerEar = Color::FromBytes(255, 190, 200);

// Filled by position in Chasers, so moving a field shifts the numbers of all the tables without a
// compile error where the types agree.
struct QuadrupedShape {
  const char* name;
  float legLength;   // hip to ground
  float bodyLength;
  float bodyWidth;
  float bodyHeight;
  float headSize;
  float snoutLength;
  float earLength;
  float earTilt;     // degrees outwards; above 90 the ears flop down
  float earWidth;
  float tailLength;
  float tailLift;    // degrees upwards
  bool tusks;
  float runCycle;
};

// Also filled by position. A zero ear or tail length leaves out those bones and parts altogether.
struct BipedShape {
  const char* name;
  float legLength;
  float torsoLength;
  float torsoWidth;
  float torsoDepth;
  float headSize;
  float armLength;
  float armWidth;
  float legWidth;
  float earLength;
  float earTilt;
  float tailLength;
  bool horns;
  float forwardLean;  // degrees
  float runCycle;
};

PartSpec Part(int bone, Vector3 center, Vector3 size, Color color, float taper = 1.0f, Vector3 euler = Vector3::zero(),
              float jointBlend = 0.0f) {
  PartSpec p;
  p.bone = bone;
  p.center = center;
  p.size = size;
  p.color = color;
  p.taper = taper;
  p.euler = euler;
  p.jointBlend = jointBlend;
  return p;
}

// A leg of two segments hanging from `attach` at `offset`.
void AddLeg(CreatureModel& m, const std::string& prefix, int attach, Vector3 offset, float length, float width,
            Color color) {
  // The knee lies halfway, so thigh and shin have equal lengths.
  const float half = length * 0.5f;
  const int upper = m.AddBone(prefix + "Upper", attach, offset);
  const int lower = m.AddBone(prefix + "Lower", upper, Vector3(0, -half, 0));
  // Five percent longer than the segment, so it reaches a little past the hip and the knee and
  // covers the gap when the leg bends.
  m.AddPart(Part(upper, Vector3(0, -half * 0.5f, 0), Vector3(width, half * 1.05f, width), color, 1.0f, {}, 0.3f));
  m.AddPart(Part(lower, Vector3(0, -half * 0.5f, 0), Vector3(width * 0.8f, half, width * 0.8f), color, 1.15f, {}, 0.4f));
  // The foot's underside falls exactly at the end of the leg: its centre is 0.2 widths above that
  // point and its height is 0.4 widths. It reaches one width forwards and half a width back.
  m.AddPart(Part(lower, Vector3(0, -half + width * 0.2f, width * 0.25f), Vector3(width * 1.1f, width * 0.4f, width * 1.5f),
                 kClaw));
}

void AddEyes(CreatureModel& m, int head, float size, float forward, float height, float apart) {
  for (float side : {-1.0f, 1.0f}) {
    m.AddPart(Part(head, Vector3(side * apart, height, forward), Vector3(size, size, size * 0.4f), kEye));
    // The pupil is centred on the front face of the eye box and stands out by a tenth of the eye
    // size, so it is not buried in the white.
    m.AddPart(Part(head, Vector3(side * apart, height, forward + size * 0.2f), Vector3(size * 0.5f, size * 0.6f, size * 0.2f),
                   kDark));
  }
}

void AddEars(CreatureModel& m, int head, float headSize, float length, float width, float tilt) {
  for (float side : {-1.0f, 1.0f}) {
    const char* name = side < 0 ? "EarL" : "EarR";
    // The turn is negated by side so that a positive tilt leans either ear outwards. At 120
    // degrees the tip is below the base, since the cosine is negative.
    const int ear = m.AddBone(name, head, Vector3(side * headSize * 0.35f, headSize * 0.45f, -headSize * 0.1f),
                              Vector3(0, 0, -side * tilt));
    m.AddPart(Part(ear, Vector3(0, length * 0.5f, 0), Vector3(width, length, width * 0.3f), kBody, 0.35f));
    // Its front lies 0.17 widths ahead of the ear's middle, just past the outer ear's 0.15, so the
    // lining shows from the front alone.
    m.AddPart(Part(ear, Vector3(0, length * 0.45f, width * 0.12f), Vector3(width * 0.6f, length * 0.7f, width * 0.1f),
                   kInnerEar, 0.35f));
  }
}

void AddTail(CreatureModel& m, int attach, Vector3 offset, float length, float thickness, float lift) {
  // No tail bones are made for a zero length; clips may still turn them, as unknown names are
  // ignored.
  if (length <= 0.0f) return;
  const float half = length * 0.5f;
  // The tail points backwards (-z): the segments are boxes along the bone's +y turned back.
  const int t1 = m.AddBone("Tail1", attach, offset, Vector3(-90.0f + lift, 0, 0));
  // The extra 15 degrees curl the tip upwards from the line of the first segment.
  const int t2 = m.AddBone("Tail2", t1, Vector3(0, half, 0), Vector3(15.0f, 0, 0));
  m.AddPart(Part(t1, Vector3(0, half * 0.5f, 0), Vector3(thickness, half * 1.05f, thickness), kBody, 0.8f));
  m.AddPart(Part(t2, Vector3(0, half * 0.5f, 0), Vector3(thickness * 0.8f, half, thickness * 0.8f), kBody, 0.3f, {}, 0.4f));
}

CreatureModel Quadruped(const QuadrupedShape& s) {
  CreatureModel m;
  m.name = s.name;
  m.plan = BodyPlan::Quadruped;
  m.runCycle = s.runCycle;
  // A rough standing height, 0.73 for the dog (0.32 + 0.13 + 0.28). The clips scale their hip
  // shifts by it.
  m.height = s.legLength + s.bodyHeight * 0.5f + s.headSize;
  const float legWidth = s.bodyWidth * 0.3f;
  // Has to be added first: the baker reads bone 0 as the root when it extracts root motion.
  const int root = m.AddBone("Root", -1, Vector3::zero());
  // Hips and spine sit at -0.3 and +0.3 of the body length, which centres the body over the root.
  const int hips = m.AddBone("Hips", root, Vector3(0, s.legLength, -s.bodyLength * 0.3f));
  const int spine = m.AddBone("Spine", hips, Vector3(0, 0, s.bodyLength * 0.6f));
  const int head = m.AddBone("Head", spine, Vector3(0, s.bodyHeight * 0.45f, s.bodyLength * 0.3f));
  // The box runs to 0.45 body lengths ahead of the hips, and the chest box starts at 0.35, so they
  // overlap and no gap opens when the spine bends.
  m.AddPart(Part(hips, Vector3(0, 0, s.bodyLength * 0.15f), Vector3(s.bodyWidth * 0.95f, s.bodyHeight * 0.95f, s.bodyLength * 0.6f),
                 kBody));
  m.AddPart(Part(spine, Vector3(0, s.bodyHeight * 0.03f, 0), Vector3(s.bodyWidth, s.bodyHeight, s.bodyLength * 0.5f), kBody));
  // Reaches slightly below the chest box, so the lighter belly shows from underneath.
  m.AddPart(Part(spine, Vector3(0, -s.bodyHeight * 0.4f, -s.bodyLength * 0.1f),
                 Vector3(s.bodyWidth * 0.7f, s.bodyHeight * 0.25f, s.bodyLength * 0.6f), kBelly));
  // Head: skull, snout with a dark nose, eyes, a jaw with teeth.
  const float h = s.headSize;
  m.AddPart(Part(head, Vector3(0, 0, h * 0.2f), Vector3(h * 0.9f, h * 0.85f, h), kBody));
  // Starts at 0.7 head sizes, exactly where the front of the skull box ends.
  m.AddPart(Part(head, Vector3(0, -h * 0.15f, h * 0.7f + s.snoutLength * 0.5f), Vector3(h * 0.55f, h * 0.45f, s.snoutLength),
                 kBody, 1.0f));
  m.AddPart(Part(head, Vector3(0, -h * 0.02f, h * 0.7f + s.snoutLength), Vector3(h * 0.22f, h * 0.16f, h * 0.1f), kDark));
  AddEyes(m, head, h * 0.2f, h * 0.7f, h * 0.15f, h * 0.25f);
  // The hinge lies behind the start of the snout, so a positive x turn lowers the front of the jaw
  // and opens the mouth.
  const int jaw = m.AddBone("Jaw", head, Vector3(0, -h * 0.35f, h * 0.5f));
  m.AddPart(Part(jaw, Vector3(0, -h * 0.05f, s.snoutLength * 0.5f), Vector3(h * 0.5f, h * 0.15f, s.snoutLength * 0.9f), kBody));
  // Tusks and teeth both hang on the jaw bone and move with it when it opens.
  if (s.tusks) {
    for (float side : {-1.0f, 1.0f}) {
      m.AddPart(Part(jaw, Vector3(side * h * 0.22f, h * 0.1f, s.snoutLength * 0.8f), Vector3(h * 0.1f, h * 0.4f, h * 0.1f),
                     kTooth, 0.2f, Vector3(-20, 0, side * -15)));
    }
  } else {
    for (float side : {-1.0f, 1.0f}) {
      m.AddPart(Part(jaw, Vector3(side * h * 0.15f, h * 0.05f, s.snoutLength * 0.85f), Vector3(h * 0.07f, h * 0.14f, h * 0.07f),
                     kTooth, 0.2f));
    }
  }
  AddEars(m, head, h, s.earLength, s.earWidth, s.earTilt);
  const float legX = s.bodyWidth * 0.35f;
  // The leg starts a fifth of the body height below the spine and is shortened by as much, so the
  // foot still ends at ground level. For the dog that is 0.052 down and 0.268 long, together the
  // 0.32 of legLength. Front legs follow the spine, back legs the hips.
  AddLeg(m, "FrontL", spine, Vector3(-legX, -s.bodyHeight * 0.2f, s.bodyLength * 0.05f), s.legLength - s.bodyHeight * 0.2f,
         legWidth, kBody);
  AddLeg(m, "FrontR", spine, Vector3(legX, -s.bodyHeight * 0.2f, s.bodyLength * 0.05f), s.legLength - s.bodyHeight * 0.2f,
         legWidth, kBody);
  AddLeg(m, "BackL", hips, Vector3(-legX, -s.bodyHeight * 0.2f, 0), s.legLength - s.bodyHeight * 0.2f, legWidth * 1.1f, kBody);
  AddLeg(m, "BackR", hips, Vector3(legX, -s.bodyHeight * 0.2f, 0), s.legLength - s.bodyHeight * 0.2f, legWidth * 1.1f, kBody);
  AddTail(m, hips, Vector3(0, s.bodyHeight * 0.25f, -s.bodyLength * 0.15f), s.tailLength, legWidth * 0.7f, s.tailLift);
  return m;
}

CreatureModel Biped(const BipedShape& s) {
  CreatureModel m;
  m.name = s.name;
  m.plan = BodyPlan::Biped;
  m.runCycle = s.runCycle;
  m.height = s.legLength + s.torsoLength + s.headSize;
  const int root = m.AddBone("Root", -1, Vector3::zero());
  const int hips = m.AddBone("Hips", root, Vector3(0, s.legLength, 0));
  // The lean is undone at the head bone, so the creature bends forward but still looks straight
  // ahead.
  const int spine = m.AddBone("Spine", hips, Vector3(0, s.torsoLength * 0.4f, 0), Vector3(s.forwardLean, 0, 0));
  const int head = m.AddBone("Head", spine, Vector3(0, s.torsoLength * 0.6f, 0), Vector3(-s.forwardLean, 0, 0));
  m.AddPart(Part(hips, Vector3(0, s.torsoLength * 0.15f, 0), Vector3(s.torsoWidth * 0.9f, s.torsoLength * 0.4f, s.torsoDepth),
                 kBody));
  m.AddPart(Part(spine, Vector3(0, s.torsoLength * 0.3f, 0), Vector3(s.torsoWidth, s.torsoLength * 0.6f, s.torsoDepth * 1.05f),
                 kBody, 1.1f));
  m.AddPart(Part(spine, Vector3(0, s.torsoLength * 0.2f, s.torsoDepth * 0.45f),
                 Vector3(s.torsoWidth * 0.7f, s.torsoLength * 0.5f, s.torsoDepth * 0.15f), kBelly));
  const float h = s.headSize;
  // Here the head bone is at the base of the skull, not in its middle as on a quadruped, so
  // heights on the face are counted from the chin.
  m.AddPart(Part(head, Vector3(0, h * 0.5f, 0), Vector3(h * 0.9f, h, h * 0.85f), kBody, 0.9f));
  AddEyes(m, head, h * 0.22f, h * 0.43f, h * 0.6f, h * 0.2f);
  const int jaw = m.AddBone("Jaw", head, Vector3(0, h * 0.15f, h * 0.2f));
  m.AddPart(Part(jaw, Vector3(0, 0, h * 0.18f), Vector3(h * 0.6f, h * 0.2f, h * 0.3f), kBody));
  for (float side : {-1.0f, 1.0f}) {
    m.AddPart(Part(jaw, Vector3(side * h * 0.18f, h * 0.12f, h * 0.3f), Vector3(h * 0.08f, h * 0.12f, h * 0.06f), kTooth, 0.3f));
  }
  if (s.earLength > 0.0f) AddEars(m, head, h, s.earLength, h * 0.3f, s.earTilt);
  if (s.horns) {
    for (float side : {-1.0f, 1.0f}) {
      // The horn's lower end is at 0.85 head sizes, inside the skull that ends at 1.0, so no gap
      // shows at its root.
      m.AddPart(Part(head, Vector3(side * h * 0.3f, h * 1.15f, 0), Vector3(h * 0.16f, h * 0.6f, h * 0.16f), kTooth, 0.15f,
                     Vector3(-10, 0, -side * 25)));
    }
  }
  for (float side : {-1.0f, 1.0f}) {
    const std::string arm = side < 0 ? "ArmL" : "ArmR";
    const float half = s.armLength * 0.5f;
    // The shoulder takes back half of the lean: with a 20 degree lean the arms hang 10 degrees off
    // vertical. The other turn opens them 8 degrees away from the body.
    const int upper = m.AddBone(arm + "Upper", spine,
                                Vector3(side * (s.torsoWidth * 0.5f + s.armWidth * 0.6f), s.torsoLength * 0.5f, 0),
                                Vector3(s.forwardLean * -0.5f, 0, side * 8.0f));
    // A resting bend of 15 degrees at the elbow; clip angles come on top of it.
    const int lower = m.AddBone(arm + "Lower", upper, Vector3(0, -half, 0), Vector3(-15, 0, 0));
    m.AddPart(Part(upper, Vector3(0, -half * 0.5f, 0), Vector3(s.armWidth, half * 1.1f, s.armWidth), kBody, 1.0f, {}, 0.2f));
    m.AddPart(Part(lower, Vector3(0, -half * 0.45f, 0), Vector3(s.armWidth * 0.9f, half, s.armWidth * 0.9f), kBody, 1.1f, {}, 0.4f));
    m.AddPart(Part(lower, Vector3(0, -half, 0), Vector3(s.armWidth * 1.2f, s.armWidth * 0.8f, s.armWidth * 1.1f), kClaw));
    // Attached at hip height with no drop, so the full leg length reaches the ground, unlike on a
    // quadruped.
    AddLeg(m, side < 0 ? "LegL" : "LegR", hips, Vector3(side * s.torsoWidth * 0.25f, 0, 0), s.legLength, s.legWidth, kBody);
  }
  // The negative lift lets the tail hang 30 degrees below horizontal.
  AddTail(m, hips, Vector3(0, s.torsoLength * 0.05f, -s.torsoDepth * 0.45f), s.tailLength, s.legWidth * 0.6f, -30.0f);
  return m;
}

}  // namespace

// Returned from the smallest tier to the largest. The last number of a row is the run cycle in
// seconds, which the clips round to whole frames: 0.9 for the ogre makes 27 frames at 30 fps.
std::vector<CreatureModel> CreatureCatalog::Chasers() {
  std::vector<CreatureModel> out;
  // VeryEasy: a small quick critter with big round ears and a long thin tail.
  out.push_back(Quadruped({"VeryEasy", 0.2f, 0.42f, 0.2f, 0.18f, 0.2f, 0.12f, 0.16f, 25.0f, 0.16f, 0.45f, -25.0f, false, 0.32f}));
  // Easy: a dog with floppy ears and a short upright tail.
  out.push_back(Quadruped({"Easy", 0.32f, 0.6f, 0.28f, 0.26f, 0.28f, 0.16f, 0.2f, 120.0f, 0.13f, 0.25f, 35.0f, false, 0.4f}));
  // Medium: a goblin on two short legs, big head and long pointed ears sticking sideways.
  out.push_back(Biped({"Medium", 0.55f, 0.55f, 0.5f, 0.32f, 0.48f, 0.7f, 0.12f, 0.16f, 0.4f, 75.0f, 0.0f, false, 10.0f, 0.45f}));
  // Hard: a heavy boar with tusks, upright ears and a bushy tail.
  out.push_back(Quadruped({"Hard", 0.55f, 1.2f, 0.6f, 0.55f, 0.45f, 0.25f, 0.2f, 20.0f, 0.14f, 0.4f, 10.0f, true, 0.5f}));
  // Insane: a lanky demon with horns, long clawed arms and a long tail.
  out.push_back(Biped({"Insane", 0.95f, 0.7f, 0.42f, 0.26f, 0.3f, 1.05f, 0.1f, 0.13f, 0.0f, 0.0f, 0.8f, true, 20.0f, 0.5f}));
  // Giant: a huge ogre with a small head, stubby ears and thick limbs.
  out.push_back(Biped({"Giant", 1.5f, 1.5f, 1.3f, 0.8f, 0.55f, 1.6f, 0.38f, 0.45f, 0.15f, 60.0f, 0.0f, false, 12.0f, 0.9f}));
  return out;
}

CreatureModel CreatureCatalog::Spectator() {
  // Zero lengths and no horns leave a plain upright figure without ears or tail.
  CreatureModel m = Biped({"Spectator", 0.85f, 0.55f, 0.4f, 0.22f, 0.26f, 0.62f, 0.09f, 0.12f, 0.0f, 0.0f, 0.0f, false, 0.0f, 0.7f});
  // Dressed: skin, trousers and hair keep their colours; the shirt stays light for the tint.
  const Color skin = Color::FromBytes(240, 200, 160);
  const Color trousers = Color::FromBytes(70, 80, 120);
  const Color hair = Color::FromBytes(90, 60, 40);
  for (PartSpec& p : m.parts) {
    const std::string& bone = m.bones[static_cast<size_t>(p.bone)].name;
    // Tests whether the bone name starts with "Arm". Claw parts on the legs fail it and keep their
    // dark grey, so they pass for shoes.
    if (p.color == kClaw && bone.rfind("Arm", 0) == 0) p.color = skin;  // hands, not claws
    // Eyes, teeth, belly and the hands just repainted are passed over here.
    if (p.color != kBody) continue;
    // Forearms count as skin, so with the upper arms and spine left in the body colour the shirt
    // has short sleeves.
    if (bone == "Head" || bone == "Jaw" || bone == "ArmLLower" || bone == "ArmRLower") {
      p.color = skin;
    } else if (bone == "Hips" || bone.rfind("Leg", 0) == 0) {
      p.color = trousers;
    }
  }
  const int head = m.Find("Head");
  // Fixed sizes fitted to the head size of 0.26 above: the box spans 0.23 to 0.31 and caps the
  // skull's top at 0.26. Another head size needs new numbers here.
  m.AddPart(Part(head, Vector3(0, 0.27f, -0.02f), Vector3(0.25f, 0.08f, 0.24f), hair));
  return m;
}
