/*
 * Draws one frame with GL: the shadow pass first, then the frame's light and fog values, then the
 * cameras in order. Each pass fills pass_ with its matrices and a fresh stamp, collects visible
 * renderers as draw items, sorts them and hands them to DrawList, which cuts them into runs for
 * DrawInstanced or DrawSingle. Both of these go through BeginDraw and UploadProperties, where the
 * stamps and the bound fields skip uniform uploads that would only repeat. The item lists, pass
 * state and instance buffer are shared members, so passes must run one after another with the GL
 * context current.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cstring>

#include "platform/render/GlApi.h"
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderMath.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/Texture2D.h"

namespace {
// Materials that batch together sort side by side, and within them one mesh's renderers with
// one receive flag, so DrawList finds each instanced batch as one run.
bool OpaqueOrder(const auto& a, const auto& b) {
  if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
  if (a.material->shader() != b.material->shader()) return a.material->shader()->serial() < b.material->shader()->serial();
  // Equal hashes only bring materials side by side. DrawList still asks BatchesWith, so two unlike
  // materials with one hash split a batch and never share it.
  if (a.batchHash != b.batchHash) return a.batchHash < b.batchHash;
  if (a.mesh != b.mesh) return a.mesh < b.mesh;
  if (a.renderer->receiveShadows != b.renderer->receiveShadows) return a.renderer->receiveShadows < b.renderer->receiveShadows;
  return a.material < b.material;
}

// Null for an empty block lets UploadProperties use its cache, which a block always bypasses.
const PropertySheet* BlockOf(const Renderer& r) {
  return r.propertyBlock().isEmpty() ? nullptr : &r.propertyBlock().sheet();
}
}  // namespace

// Needs a current GL context, as does the destructor. skyShader_ is null when there is no shader
// of that name, and DrawSky then draws nothing.
SceneRenderer::SceneRenderer(RenderDevice& device) : device_(device), shadowMap_(std::make_unique<ShadowMap>()) {
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVao_);
  skyShader_ = Shader::Find("sky");
}

// Defined here, where ShadowMap is a complete type, because the unique_ptr needs that to delete
// it.
SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &emptyVao_);
}

void SceneRenderer::RenderFrame(const RenderSystem& system, int width, int height) {
  RenderStats::Reset();
  // Other passes may have changed GL state since the last frame, so the first property upload must
  // not be skipped.
  boundDirty_ = true;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // clockwise fronts, as in the left-handed world
  glCullFace(GL_BACK);
  // The bars beside the game's picture, when the window is wider than the game lays out for.
  if (Screen::originX() != 0 || Screen::originY() != 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor box, so the test goes off to let black reach the whole window.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  std::vector<Camera*> cameras = system.SortedCameras();
  Light* light = system.light();
  bool shadows = false;
  if (light && light->shadows != LightShadows::None && !cameras.empty()) {
    // The single shadow map is fitted to one camera, the main one or else the first in depth
    // order, and the others reuse it. front() is valid because the condition above rules out an
    // empty list.
    Camera* fit = Camera::main();
    shadows = DrawShadowPass(system, *light, fit ? *fit : *cameras.front());
  }
  // Runs after the shadow pass, so the shadow matrix and texel size are read once Fit has run for
  // this frame.
  SetupFrameGlobals(light, shadows);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (Camera* camera : cameras) DrawCamera(system, *camera);

  // Leave plain state for the passes drawn after (the UI).
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDepthMask(GL_TRUE);
  glViewport(Screen::originX(), Screen::originY(), width, height);
  glUseProgram(0);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

// Gathers the values that stay the same for all cameras of a frame; UploadGlobals sends them to
// each program. shadowsDrawn may be true only with a light, since the shadow strength and bias are
// then read from it.
void SceneRenderer::SetupFrameGlobals(Light* light, bool shadowsDrawn) {
  if (light) {
    lightDir_ = glm::normalize(glm::vec3(light->transform()->forward()));
    lightColor_ = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
  } else {
    // With no light the direction is still a unit vector, and the black colour takes away its
    // effect.
    lightDir_ = glm::vec3(0, -1, 0);
    lightColor_ = glm::vec3(0.0f);
  }
  const Color& a = RenderSettings::ambientLight;
  ambient_ = glm::vec3(a.r, a.g, a.b);
  fogColor_ = RenderSettings::fogColor.ToVec4();
  // The mode travels as a float: 0 off, 1 linear, 2 exponential, 3 exponential squared. With fog
  // off it is 0 whatever fogMode says.
  float mode = !RenderSettings::fog ? 0.0f : RenderSettings::fogMode == FogMode::Linear ? 1.0f
                                         : RenderSettings::fogMode == FogMode::Exponential ? 2.0f : 3.0f;
  fogParams_ = glm::vec4(mode, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity);
  // Strength is 0 when no shadows were drawn. BeginDraw replaces the last component with each
  // renderer's receive flag.
  shadowParams_ = glm::vec4(shadowsDrawn ? light->shadowStrength : 0.0f, shadowsDrawn ? light->shadowBias : 0.0f,
                            shadowMap_->texelSize(), 1.0f);
  shadowMatrix_ = shadowMap_->textureMatrix();
}

// Draws the opaque casters as seen from the light. Fit comes first, because both the culling and
// the pass matrix use its viewProj. The result is true even when there are no casters.
bool SceneRenderer::DrawShadowPass(const RenderSystem& system, Light& light, const Camera& fitCamera) {
  shadowMap_->Fit(light, fitCamera, fitCamera.RenderWorldMatrix(system.step()));
  opaque_.clear();
  for (Renderer* r : system.renderers()) {
    if (r->shadowCastingMode != ShadowCastingMode::On || !r->sharedMaterial || !r->sharedMaterial->shader()) continue;
    if (r->sharedMaterial->transparent()) continue;
    if (!RenderMath::Visible(r->bounds(), shadowMap_->viewProj())) continue;
    const Mesh* mesh = r->PrepareMesh(fitCamera);
    if (!mesh) continue;
    // The depth of 0 is not read, as OpaqueOrder does not sort by distance.
    opaque_.push_back({r, mesh, r->sharedMaterial.get(), r->RenderMatrix(system.step()), 0.0f, r->sharedMaterial->batchHash()});
  }
  shadowMap_->BeginPass();
  if (opaque_.empty()) return true;
  pass_.viewProj = shadowMap_->viewProj();
  pass_.view = Matrix4x4(1.0f);
  pass_.cameraPos = Vector3::zero();
  pass_.stamp = nextStamp_++;
  pass_.pass = ShaderPass::ShadowCaster;
  glDisable(GL_CULL_FACE);  // thin planes cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, by slope and by a constant, so lit surfaces do
  // not shadow themselves.
  glPolygonOffset(1.5f, 3.0f);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) { return OpaqueOrder(a, b); });
  DrawList(opaque_, true);
  // The colour mask also governs glClear and the cameras' draws, so it has to be restored before
  // they run.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  return true;
}

void SceneRenderer::DrawCamera(const RenderSystem& system, Camera& camera) {
  const int x = Screen::originX() + camera.pixelX(), y = Screen::originY() + camera.pixelY(), w = camera.pixelWidth(),
            h = camera.pixelHeight();
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  // The viewport does not limit glClear but the scissor box does, so one camera's clear stays
  // inside its own rectangle.
  glEnable(GL_SCISSOR_TEST);
  // glClear writes depth only while the depth mask is on, so this must precede the clears below.
  glDepthMask(GL_TRUE);
  Matrix4x4 view = camera.RenderWorldToCameraMatrix(system.step());
  pass_.view = view;
  pass_.viewProj = camera.projectionMatrix() * view;
  pass_.cameraPos = Vector3(camera.RenderWorldMatrix(system.step())[3]);
  // A new stamp makes each program take this camera's globals on its first use in the pass.
  pass_.stamp = nextStamp_++;
  pass_.pass = ShaderPass::Forward;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      // Colour is left alone because the sky is drawn over it; if DrawSky returns early, the old
      // colours remain.
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawSky();
      break;
    case CameraClearFlags::SolidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    // Keeps the colours already there, so this camera draws on top of earlier ones.
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }


  // Rebuilt for each camera, since masks and visibility differ and PrepareMesh may build geometry
  // for this camera alone.
  opaque_.clear();
  transparent_.clear();
  for (Renderer* r : system.renderers()) {
    // The mask has one bit per layer. For layer 3, a mask of 8 shifted right by 3 gives 1 and the
    // renderer stays; a mask of 4 gives 0 and it is skipped.
    if (((camera.cullingMask >> r->gameObject()->layer()) & 1u) == 0) continue;
    if (!r->sharedMaterial || !r->sharedMaterial->shader()) continue;
    // Measured once: a renderer's bounds transform its mesh's box by its model matrix.
    const Bounds bounds = r->bounds();
    if (!RenderMath::Visible(bounds, pass_.viewProj)) continue;
    const Mesh* mesh = r->PrepareMesh(camera);
    if (!mesh) continue;
    Matrix4x4 model = r->RenderMatrix(system.step());
    float depth = (view * glm::vec4(glm::vec3(bounds.center), 1.0f)).z;
    Material* material = r->sharedMaterial.get();
    if (material->transparent()) {
      transparent_.push_back({r, mesh, material, model, depth, 0});
    } else {
      opaque_.push_back({r, mesh, material, model, depth, material->batchHash()});
    }
  }
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) { return OpaqueOrder(a, b); });
  // Queue first, then larger view-space z first. The stable sort keeps enabling order for equal
  // depths, so ties do not swap between frames.
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    return a.depth > b.depth;
  });

  glDisable(GL_BLEND);
  DrawList(opaque_, true);
  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against opaque depth but write none, so one never
    // hides another drawn after it.
    glDepthMask(GL_FALSE);
    DrawList(transparent_, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
}

void SceneRenderer::DrawSky() {
  if (!skyShader_) return;
  GlProgram* program = device_.shaders().Get(*skyShader_, {}, false, ShaderPass::Forward);
  if (!program) return;
  glUseProgram(program->id());
  boundDirty_ = true;
  const Color &sky = RenderSettings::skyColor, &horizon = RenderSettings::horizonColor;
  glUniform4f(program->uSkyColor, sky.r, sky.g, sky.b, sky.a);
  glUniform4f(program->uHorizonColor, horizon.r, horizon.g, horizon.b, horizon.a);
  glUniformMatrix4fv(program->uInvViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(pass_.viewProj)));
  glUniform3fv(program->uCameraPos, 1, glm::value_ptr(glm::vec3(pass_.cameraPos)));
  // The sky neither tests nor writes depth, so geometry drawn later covers it at any distance.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // Core GL wants a vertex array bound even when a draw reads no attributes.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  RenderStats::drawCalls++;
  RenderStats::triangles++;
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

GlProgram* SceneRenderer::ProgramFor(const Material& material, bool instanced) {
  return device_.shaders().Get(*material.shader(), material.keywords(), instanced, pass_.pass);
}

// Walks the sorted items in runs. With instancing on, a run grows while mesh, receive flag and
// material batching agree with its first item: meshes A A A B under one material give a run of
// three, then a run of one. Without instancing each run is a single item, which keeps the
// transparent order.
void SceneRenderer::DrawList(std::vector<DrawItem>& items, bool allowInstancing) {
  size_t i = 0;
  while (i < items.size()) {
    const DrawItem& first = items[i];
    size_t count = 1;
    const bool instanced = allowInstancing && first.material->enableInstancing;
    if (instanced) {
      while (i + count < items.size()) {
        const DrawItem& next = items[i + count];
        if (next.mesh != first.mesh || next.renderer->receiveShadows != first.renderer->receiveShadows) break;
        if (next.material != first.material && !first.material->BatchesWith(*next.material)) break;
        ++count;
      }
    }
    if (GlProgram* program = ProgramFor(*first.material, instanced)) {
      // The shadow pass has turned culling off for its casters, so only the forward pass sets it
      // by material.
      if (pass_.pass == ShaderPass::Forward) {
        glDisable(GL_CULL_FACE);
        if (!first.material->doubleSided) glEnable(GL_CULL_FACE);
      }
      if (program->instanced()) {
        DrawInstanced(items, i, count, *program);
      } else {
        DrawSingle(first, *program);
      }
    }
    i += count;
  }
}

bool SceneRenderer::BeginDraw(const DrawItem& head, GlProgram& program) {
  if (!device_.Bind(*head.mesh)) return false;
  // glUniform calls act on the program in use, so this comes before the uploads.
  glUseProgram(program.id());
  UploadGlobals(program);
  if (program.uShadowParams >= 0) {
    glm::vec4 p = shadowParams_;
    // Sent with each draw and not under the pass stamp, because the flag differs between
    // renderers. DrawList never mixes flags in a run, so the head's value holds for a whole batch.
    p.w = head.renderer->receiveShadows ? 1.0f : 0.0f;
    glUniform4fv(program.uShadowParams, 1, glm::value_ptr(p));
  }
  return true;
}

void SceneRenderer::DrawInstanced(const std::vector<DrawItem>& items, size_t first, size_t count, GlProgram& program) {
  const DrawItem& head = items[first];
  if (!BeginDraw(head, program)) return;
  // The model matrix and the instanced properties stream per instance; the uniforms are the
  // head's, which every material of the batch shares.
  UploadProperties(program, *head.material, nullptr);
  // Counted in floats, and must equal the 16 of the model matrix plus all instance inputs. With
  // one vec4 input it is 20, so instance 2 starts at float 40 and its vec4 at float 56.
  const int stride = program.instanceStride();
  instanceData_.resize(count * static_cast<size_t>(stride));
  float* out = instanceData_.data();
  for (size_t k = 0; k < count; ++k) {
    const DrawItem& item = items[first + k];
    std::memcpy(out, glm::value_ptr(item.model), sizeof(float) * 16);
    out += 16;
    const PropertySheet* block = BlockOf(*item.renderer);
    for (const auto& input : program.instanceInputs()) {
      // The renderer's block wins over the material. When neither has the property, zeros keep the
      // layout intact.
      const PropertyValue* v = block ? block->Find(input.propertyId) : nullptr;
      if (!v) v = item.material->sheet().Find(input.propertyId);
      if (v) {
        v->WriteFloats(out, input.floats);
      } else {
        std::fill(out, out + input.floats, 0.0f);
      }
      out += input.floats;
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Each batch writes behind the last one, unsynchronised, so no write waits for a draw still
  // reading the buffer; when it is full, fresh storage (the old stays with its draws) several
  // frames long, so that happens every few frames only.
  const size_t bytes = instanceData_.size() * sizeof(float);
  // Rounds the end of the last batch up to the alignment: 300 used bytes give (300 + 255) / 256 *
  // 256 = 512.
  size_t start = (instanceUsed_ + kInstanceAlign - 1) / kInstanceAlign * kInstanceAlign;
  if (start + bytes > instanceCapacity_) {
    // Capacity never shrinks. A first batch of 8000 bytes asks for 64000, so the minimum of
    // 1048576 wins; one of 200000 bytes gets 1600000.
    instanceCapacity_ = std::max({instanceCapacity_, bytes * kInstanceFrames, kMinInstanceBytes});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    start = 0;
  }
#if defined(__EMSCRIPTEN__)
  // WebGL maps no buffers: the same bytes go in by a copy.
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(start), static_cast<GLsizeiptr>(bytes), instanceData_.data());
#else
  void* region = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(start), static_cast<GLsizeiptr>(bytes),
                                  GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
  if (!region) return;
  std::memcpy(region, instanceData_.data(), bytes);
  glUnmapBuffer(GL_ARRAY_BUFFER);
#endif
  instanceUsed_ = start + bytes;
  streamedLocations_.clear();
  // An attribute holds at most four floats, so a mat4 takes four consecutive locations, each 16
  // bytes further into the instance. The divisor of 1 advances the attribute once per instance
  // instead of once per vertex.
  auto stream = [&](int location, int floats, size_t offset) {
    for (int column = 0; column * 4 < floats; ++column) {
      int loc = location + column;
      glEnableVertexAttribArray(static_cast<GLuint>(loc));
      glVertexAttribPointer(static_cast<GLuint>(loc), std::min(4, floats), GL_FLOAT, GL_FALSE, stride * static_cast<int>(sizeof(float)),
                            reinterpret_cast<const void*>(start + (offset + static_cast<size_t>(column) * 4) * sizeof(float)));
      glVertexAttribDivisor(static_cast<GLuint>(loc), 1);
      streamedLocations_.push_back(loc);
    }
  };
  stream(GlProgram::kInstanceModel, 16, 0);
  size_t offset = 16;
  for (const auto& input : program.instanceInputs()) {
    // An input without a location is not streamed, but its floats are still in the buffer, so the
    // offset moves on either way.
    if (input.location >= 0) stream(input.location, input.floats, offset);
    offset += static_cast<size_t>(input.floats);
  }
  glDrawElementsInstanced(GL_TRIANGLES, head.mesh->triangleCount() * 3, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  // Attribute state stays with the bound vertex array, so the streams are switched off again
  // before a later plain draw can read them.
  for (int loc : streamedLocations_) {
    glVertexAttribDivisor(static_cast<GLuint>(loc), 0);
    glDisableVertexAttribArray(static_cast<GLuint>(loc));
  }
  RenderStats::drawCalls++;
  if (count > 1) RenderStats::instancedDrawCalls++;
  RenderStats::triangles += head.mesh->triangleCount() * static_cast<int>(count);
  RenderStats::objectsDrawn += static_cast<int>(count);
}

void SceneRenderer::DrawSingle(const DrawItem& item, GlProgram& program) {
  if (!BeginDraw(item, program)) return;
  // Overrides go in as uniforms here, because this path has no per-instance stream.
  UploadProperties(program, *item.material, BlockOf(*item.renderer));
  glUniformMatrix4fv(program.uModel, 1, GL_FALSE, glm::value_ptr(item.model));
  glDrawElements(GL_TRIANGLES, item.mesh->triangleCount() * 3, GL_UNSIGNED_INT, nullptr);
  RenderStats::drawCalls++;
  RenderStats::triangles += item.mesh->triangleCount();
  RenderStats::objectsDrawn++;
}

void SceneRenderer::UploadGlobals(GlProgram& program) {
  // A new map entry starts at 0 and stamps start at 1, so a program's first use always uploads.
  // Later draws in the same pass return early.
  uint64_t& stamp = globalsStamp_[&program];
  if (stamp == pass_.stamp) return;
  stamp = pass_.stamp;
  auto mat = [](int loc, const Matrix4x4& m) {
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m));
  };
  auto vec3 = [](int loc, const glm::vec3& v) {
    if (loc >= 0) glUniform3fv(loc, 1, glm::value_ptr(v));
  };
  auto vec4 = [](int loc, const glm::vec4& v) {
    if (loc >= 0) glUniform4fv(loc, 1, glm::value_ptr(v));
  };
  mat(program.uViewProj, pass_.viewProj);
  mat(program.uView, pass_.view);
  vec3(program.uCameraPos, glm::vec3(pass_.cameraPos));
  vec3(program.uLightDir, lightDir_);
  vec3(program.uLightColor, lightColor_);
  vec3(program.uAmbient, ambient_);
  vec4(program.uFogColor, fogColor_);
  vec4(program.uFogParams, fogParams_);
  mat(program.uShadowMatrix, shadowMatrix_);
  glActiveTexture(GL_TEXTURE0 + GlProgram::kShadowUnit);
  // The shadow pass renders into this map, so it unbinds the texture here to avoid sampling what
  // it is writing.
  glBindTexture(GL_TEXTURE_2D, pass_.pass == ShaderPass::Forward ? shadowMap_->texture() : 0);
}

void SceneRenderer::UploadProperties(GlProgram& program, const Material& material, const PropertySheet* block) {
  // Skips the upload only when the last one was for the same program, material and version, with
  // no block then or now.
  if (!block && !boundDirty_ && boundProgram_ == &program && boundMaterial_ == &material && boundVersion_ == material.version()) {
    return;
  }
  for (const auto& u : program.properties()) {
    const PropertyValue* v = block ? block->Find(u.propertyId) : nullptr;
    if (!v) v = material.sheet().Find(u.propertyId);
    switch (u.type) {
      case GL_FLOAT: glUniform1f(u.location, v ? v->vector.x : 0.0f); break;
      case GL_FLOAT_VEC2: glUniform2f(u.location, v ? v->vector.x : 0.0f, v ? v->vector.y : 0.0f); break;
      case GL_FLOAT_VEC3: glUniform3fv(u.location, 1, glm::value_ptr(v ? glm::vec3(v->vector) : glm::vec3(0.0f))); break;
      case GL_FLOAT_VEC4: glUniform4fv(u.location, 1, glm::value_ptr(v ? v->vector : glm::vec4(0.0f))); break;
      case GL_INT: glUniform1i(u.location, v ? static_cast<int>(v->vector.x) : 0); break;
      // A missing matrix becomes the identity, whereas missing numbers become zero.
      case GL_FLOAT_MAT4: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(v ? v->matrix : Matrix4x4(1.0f))); break;
      case GL_SAMPLER_2D: {
        Texture2D* t = v && v->texture ? v->texture.get() : Texture2D::White().get();
        device_.Bind(*t, u.unit);
        break;
      }
      default: break;
    }
  }
  boundProgram_ = &program;
  boundMaterial_ = &material;
  boundVersion_ = material.version();
  // A block leaves one renderer's overrides in the program, so the next draw must upload again
  // even with the same material.
  boundDirty_ = block != nullptr;
}
