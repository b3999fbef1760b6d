/*
 * Stores link and unlink steps as pairs and runs one half of each, skipping empty ones.
 */
#include "plugin/registration_lines.h"

namespace lm3 {

void RegistrationLines::Add(int line, std::function<void()> onLink,
                            std::function<void()> onUnlink) {
  // A line outside 0 to 2 makes at() throw std::out_of_range.
  lines_.at(line).push_front({std::move(onLink), std::move(onUnlink)});
}

void RegistrationLines::Run(bool link) const {
  for (const std::list<Entry>& line : lines_) {
    for (const Entry& entry : line) {
      const std::function<void()>& step = link ? entry.onLink : entry.onUnlink;
      if (step) step();
    }
  }
}

}  // namespace lm3
