#ifndef LUMORA_RENDER_MODEL_INSTANCE_RECORD_H
#define LUMORA_RENDER_MODEL_INSTANCE_RECORD_H

// One drawn copy of a Model emitter's model: what the Model fill writes per
// live primitive into the emitter's instance block, and the Model draw reads
// back, record after record.

#include "core/matrix.h"
#include "render/vertex_layout.h"

namespace lm3 {

struct ModelInstanceRecord {
  Matrix44 World;
  float Color[4];
  float TextureOffset[2];
  // The primitive's age in frames.
  float Age;
};

static_assert(sizeof(ModelInstanceRecord) == kModelInstanceBytes, "model instance record layout");

}  // namespace lm3

#endif  // LUMORA_RENDER_MODEL_INSTANCE_RECORD_H
