#include "core/record_layout.h"

#include "core/enumerations.h"

namespace lm3::res {

const RecordLayout* FindRecordLayout(std::uint32_t nodeType) {
  switch (nodeType) {
    case NodeTypeConst_ControlNull: return &kControlNullLayout;
    case NodeTypeConst_EmitterQuad: return &kQuadLayout;
    case NodeTypeConst_EmitterParticle: return &kParticleLayout;
    case NodeTypeConst_EmitterSimpleParticle: return &kSimpleParticleLayout;
    case NodeTypeConst_EmitterMassParticle: return &kMassParticleLayout;
    case NodeTypeConst_EmitterModel: return &kModelLayout;
    case NodeTypeConst_EmitterStripe: return &kStripeLayout;
    case NodeTypeConst_FieldGravity: return &kFieldGravityLayout;
    case NodeTypeConst_FieldWind: return &kFieldWindLayout;
    case NodeTypeConst_FieldVortex: return &kFieldVortexLayout;
    case NodeTypeConst_FieldRadialpower: return &kFieldRadialpowerLayout;
    case NodeTypeConst_FieldDeceleration: return &kFieldDecelerationLayout;
    case NodeTypeConst_FieldCollision: return &kFieldCollisionLayout;
    case NodeTypeConst_FieldGoal: return &kFieldGoalLayout;
    case NodeTypeConst_ObjectReference: return &kObjectReferenceLayout;
    default: return nullptr;
  }
}

bool IsEmitterNodeType(std::uint32_t nodeType) {
  return nodeType >= NodeTypeConst_EmitterQuad && nodeType <= NodeTypeConst_EmitterStripe;
}

}  // namespace lm3::res
