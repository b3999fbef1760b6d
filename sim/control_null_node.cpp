// The per-frame update of a ControlNull node: it generates its instances
// once per instance of its parent, ages and animates them, runs its fields
// on them, composes their matrices and colours with their parents', and
// then updates its children, whose generators these instances are the
// parents of.

#include "core/enumerations.h"
#include "core/node_matrix.h"
#include "sim/child_generator_ring.h"
#include "sim/effect_tree.h"
#include "sim/generation_timing.h"
#include "sim/instance_initial_values.h"
#include "sim/instance_records.h"
#include "sim/instance_ring.h"
#include "sim/instance_transform_animation.h"
#include "sim/life_policies.h"
#include "sim/transform_channels.h"

namespace lm3 {

namespace {

InstanceState* InstanceStates(ControlNullObject& node) {
  return static_cast<InstanceState*>(node.InstanceStates);
}

ControlNullInstanceRecord* InstanceRecords(ControlNullObject& node) {
  return static_cast<ControlNullInstanceRecord*>(node.InstanceRecords);
}

ControlNullGenerator* Generators(const ControlNullObject& node) {
  return static_cast<ControlNullGenerator*>(node.GeneratorRecords);
}

// An instance's curves are read at its elapsed life ratio.
InstanceSlot SlotAt(ControlNullObject& node, std::int32_t slot) {
  ControlNullInstanceRecord& record = InstanceRecords(node)[slot];
  return InstanceSlot{record.Channels, InstanceStates(node)[slot],
                      policy::GetLifeProgress(record.Life)};
}

// New instances under parent: each its frame reduced from the parent's by
// the record's influence types, and a generator on each child of the node.
void CreateControlNullInstances(ControlNullObject& node, std::int32_t first, std::int32_t end,
                                InstanceState* parent) {
  const res::ControlNull* record = node.Record;
  InstanceState* states = InstanceStates(node);
  for (std::int32_t slot = first; slot < end; ++slot) {
    InstanceState& state = states[slot];
    InitInstanceState(state);
    SetInstanceParent(state, parent);
    Matrix44 generation = GetInstanceWorldMatrix(*parent);
    ComposeNodeMatrix(generation, res::GetTranslateParentInfluenceType(record),
                      res::GetRotateParentInfluenceType(record),
                      res::GetScaleParentInfluenceType(record));
    ResetInstanceMatrices(state, generation);
  }
  for (std::int32_t slot = first; slot < end; ++slot) {
    AddChildGenerators(node, &states[slot]);
  }
}

// The records of the new slots first, then their field states, all from
// the node's generator.
void InitializeControlNullInstances(ControlNullObject& node, std::int32_t first,
                                    std::int32_t end) {
  ControlNullInstanceRecord* records = InstanceRecords(node);
  for (std::int32_t slot = first; slot < end; ++slot) {
    InitializeControlNullInstance(node.Record, node.Random, records[slot],
                                  GetPrimitiveSalt(records[slot]));
  }
  InitializeNodeInstanceFields(node, first, end);
}

void GenerateControlNullInstances(ControlNullObject& node, const UpdateInfo& update) {
  GenerateNodeInstances(
      node, update,
      [&](std::int32_t slot) {
        return GetControlNullGenerateCount(Generators(node)[slot], update, node.Record,
                                           node.Random, *node.State);
      },
      [&](std::int32_t first, std::int32_t end, InstanceState* parent) {
        CreateControlNullInstances(node, first, end, parent);
      },
      [&](std::int32_t first, std::int32_t end) {
        InitializeControlNullInstances(node, first, end);
      });
}

// Whether the slot stays listed this frame. An instance whose parent has
// gone is dropped, and under Life it ends too, which ends the instances
// made under it when their nodes update later in this frame. An instance
// past its life ends under Life and stays listed under AllChildExpired,
// keeping its last transform. One made in this frame is listed but keeps
// its initial values until the next.
bool UpdateControlNullInstance(ControlNullObject& node, const UpdateInfo& update,
                               std::int32_t slot) {
  const ExpirationTypeConst expiration = res::GetExpirationType(node.Record);
  InstanceState& state = InstanceStates(node)[slot];
  ControlNullInstanceRecord& record = InstanceRecords(node)[slot];
  if (!IsInstanceAlive(*GetInstanceParent(state))) {
    if (expiration == ExpirationTypeConst_Life) {
      KillInstance(state);
    }
    return false;
  }
  const bool fresh = record.Life.Fresh != 0;
  policy::AdvanceLife(record.Life, update);
  if (!policy::IsLifeRunning(record.Life)) {
    if (expiration == ExpirationTypeConst_Life) {
      KillInstance(state);
    }
    if (expiration != ExpirationTypeConst_AllChildExpired) {
      return false;
    }
  }
  if (!fresh) {
    AnimateControlNullInstanceTransform(update, node.Record, record);
  }
  return true;
}

// Colour and alpha blended with the parent's by the record's rates.
Vector4 BlendInstanceColor(const res::ControlNull* record, InstanceChannels& instance,
                           const Vector4& parent) {
  const float w = res::GetColorParentInfluenceRate(record);
  const float k = res::GetAlphaParentInfluenceRate(record);
  const Vector4& own = GetInstanceRecordColor(instance);
  return Vector4(own.x * (1.0f - w) + parent.x * w, own.y * (1.0f - w) + parent.y * w,
                 own.z * (1.0f - w) + parent.z * w, own.w * (1.0f - k) + parent.w * k);
}

// Each listed instance's local matrix from its base matrix and values
// (rotation order by the effect's mode byte), composed with its parent's
// frame; its colour blended with the parent's.
void UpdateControlNullInstanceMatrices(ControlNullObject& node) {
  const res::ControlNull* record = node.Record;
  const bool zxy = GetEffectModeByte(*node.State) == 1;
  ForEachListedInstance(node, [&](std::int32_t slot) {
    const InstanceSlot instance = SlotAt(node, slot);
    InstanceState& state = instance.State;
    Matrix44 local = state.BaseMatrix;
    if (zxy) {
      BuildControlNullInstanceMatrixZXY(record, instance.Channels, local);
    } else {
      BuildControlNullInstanceMatrixXYZ(record, instance.Channels, local);
    }
    UpdateInstanceWorldMatrix(state, local, res::GetTranslateParentInfluenceType(record),
                              res::GetRotateParentInfluenceType(record),
                              res::GetScaleParentInfluenceType(record));
    GetMatrixScale(state.WorldMatrix, state.WorldScale);
    state.Color =
        BlendInstanceColor(record, instance.Channels, GetInstanceColor(*GetInstanceParent(state)));
  });
}

bool AreGeneratorsFinished(const ControlNullObject& node) {
  for (std::int32_t slot = 0; slot < node.SlotCapacity; ++slot) {
    if (!IsControlNullGeneratorFinished(Generators(node)[slot], node.Record, *node.State)) {
      return false;
    }
  }
  return true;
}

// Life: every generator slot finished and every instance made past its
// life; a node that never made an instance does not finish.
// AllChildExpired: every generator slot finished and every child finished.
bool IsControlNullFinished(ControlNullObject& node) {
  switch (res::GetExpirationType(node.Record)) {
    case ExpirationTypeConst_Life: {
      if (!AreGeneratorsFinished(node)) {
        return false;
      }
      const ControlNullInstanceRecord* records = InstanceRecords(node);
      for (std::int32_t slot = 0; slot < node.LiveCount; ++slot) {
        if (!policy::IsLifePastEnd(records[slot].Life)) {
          return false;
        }
      }
      return node.LiveCount != 0;
    }
    case ExpirationTypeConst_AllChildExpired:
      return AreGeneratorsFinished(node) && AreAllChildrenExpired(node);
    default:
      return false;
  }
}

}  // namespace

void UpdateControlNullNode(ControlNullObject& node, const UpdateInfo& update) {
  if (node.Finished != 0 || node.State == nullptr) {
    return;
  }
  const auto slotAt = [&node](std::int32_t slot) { return SlotAt(node, slot); };
  GenerateControlNullInstances(node, update);
  ListNodeInstances(node,
                    [&](std::int32_t slot) { return UpdateControlNullInstance(node, update, slot); });
  PrepareNodeInstanceFields(node, update, slotAt);
  UpdateControlNullInstanceMatrices(node);
  ApplyNodeInstanceFields(node, update, slotAt);
  UpdateChildNodes(node, update);
  node.Finished = IsControlNullFinished(node) ? 1 : 0;
}

}  // namespace lm3
