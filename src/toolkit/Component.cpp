#include "toolkit/Component.h"

TComponent::~TComponent() {
  DestroyComponents();
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    // Taken out before it is destroyed, so that its destructor sees a consistent owner.
    std::unique_ptr<TComponent> Last = std::move(FComponents.back());
    FComponents.pop_back();
  }
}
