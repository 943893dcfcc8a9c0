/*
 * Keeps the ownership tree: a component enters its owner's list when constructed and leaves it
 * when destroyed, so deleting an owner deletes what it owns.
 */
#include <algorithm>

#include "vcl/vcl.h"

namespace vcl {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  // The children go while this list still exists, since each one's destructor erases itself from
  // it.
  DestroyComponents();
  if (owner_ != nullptr) std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents() {
  // Each component takes itself off the list as it goes.
  while (!components_.empty()) delete components_.back();
}

TComponent* TComponent::FindComponent(std::wstring_view name) const {
  if (name.empty()) return nullptr;
  const auto it = std::find_if(components_.begin(), components_.end(),
                               [name](const TComponent* c) { return c->Name() == name; });
  return it == components_.end() ? nullptr : *it;
}

}  // namespace vcl
