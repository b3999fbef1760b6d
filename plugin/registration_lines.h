// The plug-in's registrations in three numbered lines, run in line order 0,
// 1, 2 both when linking and when unlinking. Within a line the entries run
// in the reverse of the order they were added (each new entry goes to the
// head of its line).
#pragma once

#include <array>
#include <functional>
#include <list>

namespace lm3 {

class RegistrationLines {
 public:
  // Runs `onLink` on the link pass and `onUnlink` on the unlink pass (either
  // may be empty).
  void Add(int line, std::function<void()> onLink, std::function<void()> onUnlink);
  void RunLinkPass() const { Run(true); }
  void RunUnlinkPass() const { Run(false); }

 private:
  struct Entry {
    std::function<void()> onLink;
    std::function<void()> onUnlink;
  };
  void Run(bool link) const;

  std::array<std::list<Entry>, 3> lines_;
};

}  // namespace lm3
