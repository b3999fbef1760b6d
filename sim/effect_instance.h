#ifndef LUMORA_SIM_EFFECT_INSTANCE_H
#define LUMORA_SIM_EFFECT_INSTANCE_H

// One playing copy of an effect file: the run-time objects of its node tree,
// built once with every buffer they will use, driven through the root
// object. The root object is the ControlNull object of the file's root
// record; its first EffectState is the effect state of the instance.

#include <cstdint>

#include "core/control_null_record.h"
#include "core/effect_state.h"
#include "core/instance_state.h"
#include "core/matrix.h"
#include "core/node_header.h"
#include "core/object_reference_record.h"
#include "core/resource_handles.h"
#include "core/update_info.h"
#include "core/vector.h"
#include "core/xorshift_random.h"

namespace lm3 {

class DrawInfo;
struct EffectFactory;

// Bytes each object takes in its parent's child-object block.
constexpr std::uint32_t kControlNullObjectSize = 232;
constexpr std::uint32_t kEmitterObjectSize = 112;
constexpr std::uint32_t kObjectReferenceObjectSize = 156;
constexpr std::uint32_t kMaxChildObjects = 64;

// The object of a ControlNull node, and of the root record (the root object,
// which is the instance).
struct ControlNullObject {
  const res::ControlNull* Record = nullptr;
  EffectState* State = nullptr;
  std::uint8_t IsRoot = 0;
  std::uint32_t ChildBlockSize = 0;
  // Bytes of one field-state block: the state sizes of the field children.
  std::uint32_t FieldBlockSize = 0;
  // Offset of each child's object in the child-object block, by child index.
  std::int16_t ChildOffsets[kMaxChildObjects] = {};
  std::uint8_t Finished = 0;
  // Generator slots: the parent's instance capacity (1 for the root).
  std::int32_t SlotCapacity = 0;
  std::int32_t GeneratorRingPosition = 0;
  std::int32_t ActiveGeneratorCount = 0;
  // Root: one byte per slot; ControlNull: one ControlNullGenerator per slot.
  void* GeneratorRecords = nullptr;
  InstanceState** ParentPointers = nullptr;
  std::int32_t InstanceCapacity = 0;
  std::int32_t LiveCount = 0;
  std::int32_t LiveListLength = 0;
  std::int32_t InstanceRingPosition = 0;
  // Root: EffectState array (only the first constructed); ControlNull:
  // InstanceState array.
  void* InstanceStates = nullptr;
  // Root: RootInstanceRecord array; ControlNull: ControlNullInstanceRecord.
  void* InstanceRecords = nullptr;
  std::uint32_t* LiveIndices = nullptr;
  std::uint8_t* ChildBlock = nullptr;
  std::uint8_t* FieldStates = nullptr;
  float FractionalCounter = 0.0f;
  XorShiftRandom Random;
};

static_assert(sizeof(ControlNullObject) == kControlNullObjectSize, "ControlNull object layout");

// The object of an ObjectReference node: the referenced effect's top-level
// ControlNull and emitter nodes become its children.
struct ObjectReferenceObject {
  const res::ObjectReference* Record = nullptr;
  EffectState* State = nullptr;
  std::uint32_t ChildBlockSize = 0;
  std::int16_t ChildOffsets[kMaxChildObjects] = {};
  std::uint8_t* ChildBlock = nullptr;
  lmsln::HandleBase* ReferencedEffect = nullptr;
  // The referenced file's root record, whose children are walked.
  const res::NodeHeader* ReferencedRoot = nullptr;
  std::uint32_t ChildCount = 0;
};

static_assert(sizeof(ObjectReferenceObject) == kObjectReferenceObjectSize,
              "ObjectReference object layout");

// Handed down the initialisation walk.
struct NodeInitContext {
  EffectState* State;
  float CapacityScale;
};

// Building and tearing down. Null when any part of the instance cannot be
// built, or when its capacities need more runtime memory than the factory's
// InstanceMemoryBudget; what was built is released again. The factory's
// LastBuild tells why, and whether the pre-roll was cut short, and its Log
// gets a line for each.
ControlNullObject* CreateEffectInstance(EffectFactory& factory, const void* effectFile);
// Null is ignored.
void DestroyEffectInstance(EffectFactory& factory, ControlNullObject* root);

// The most pre-roll updates construction and restart run: one minute of
// frames at 60 frames a second. The header's count is the file's own i32
// and each update costs as much as the file's capacities make it, so a
// hostile count must not keep the host building one instance for minutes; a
// larger count runs this many. The factory's PrerollWorkBudget bounds the
// cost of those updates as well.
constexpr std::int32_t kMaxPrerollUpdates = 3600;

// The host side's operations on an instance.
// Restarts the effect; deviceHolder points at the Direct3D device.
void InitializeEffect(ControlNullObject& root, void* const* deviceHolder);
bool IsEffectFinished(const ControlNullObject& root);
void RequestEffectStop(ControlNullObject& root);
void SetEffectWorldMatrix(ControlNullObject& root, const Matrix44& m);
void UpdateEffectInstance(ControlNullObject& root, const UpdateInfo& update);
void FillEffectVertices(ControlNullObject& root, DrawInfo& info);
void RenderEffectInstance(ControlNullObject& root, DrawInfo& info);
// The draw of an instance's effect state: its draw buffer's table drawn
// between the renderer's begin and end of an instance's draw.
void RenderEffectState(EffectState& state, DrawInfo& info);

// The effect state of an instance: the first EffectState of the root.
inline EffectState& GetRootEffectState(ControlNullObject& root) {
  return *static_cast<EffectState*>(root.InstanceStates);
}
inline const EffectState& GetRootEffectState(const ControlNullObject& root) {
  return *static_cast<const EffectState*>(root.InstanceStates);
}

}  // namespace lm3

#endif  // LUMORA_SIM_EFFECT_INSTANCE_H
