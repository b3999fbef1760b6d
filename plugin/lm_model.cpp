/*
 * Reads a model file into a block the object keeps and lets the handle base work on that memory,
 * from which the device buffers can be made again after a loss.
 */
#include "plugin/lm_model.h"

#include "plugin/host_text.h"
#include "plugin/tvp_functions.h"
#include "render/d3d/model_buffers.h"

namespace lm3 {
namespace {

// The loader's line about a refused file, after the file's name.
void LogAboutModelFile(const char* line, void* fileName) {
  TVPAddLog(*static_cast<const ttstr*>(fileName) + ttstr(L": ") + ToHostText(line));
}

}  // namespace

// Needed in this body: block_ is destroyed before the handle base, which would otherwise still
// refer to freed memory.
LMModel::~LMModel() { ReleaseData(); }

model::HandleBase* LMModel::Load(const char16_t* fileName, IDirect3DDevice9* device) {
  if (block_.Read(fileName)) {
    ttstr name = ToHostText(fileName);
    if (!SetData(device, block_.data(), block_.size(), LogSink{&LogAboutModelFile, &name}))
      block_.Free();
  }
  return this;
}

void LMModel::OnDeviceReset(IDirect3DDevice9* device) { model::CreateModelBuffers(device, MutableData()); }

void LMModel::OnDeviceLost() { model::ReleaseModelBuffers(MutableData()); }

}  // namespace lm3
