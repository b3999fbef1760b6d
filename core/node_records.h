#ifndef LUMORA_CORE_NODE_RECORDS_H
#define LUMORA_CORE_NODE_RECORDS_H

// Every node record kind with a layout, for code that reads more than one.

#include "core/control_null_record.h"
#include "core/field_collision_record.h"
#include "core/field_deceleration_record.h"
#include "core/field_goal_record.h"
#include "core/field_gravity_record.h"
#include "core/field_radialpower_record.h"
#include "core/field_vortex_record.h"
#include "core/field_wind_record.h"
#include "core/mass_particle_record.h"
#include "core/model_record.h"
#include "core/node_record.h"
#include "core/object_reference_record.h"
#include "core/particle_record.h"
#include "core/quad_record.h"
#include "core/simple_particle_record.h"
#include "core/stripe_record.h"

#endif  // LUMORA_CORE_NODE_RECORDS_H
