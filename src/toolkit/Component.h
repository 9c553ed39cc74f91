#pragma once
// The base of everything the toolkit makes: objects, and components that own other components
// and destroy them, the last made first, when they end.

#include <memory>
#include <vector>

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
};

class TComponent : public TObject {
 public:
  TComponent() = default;
  ~TComponent() override;

 protected:
  // Takes ownership of `Component` and gives it back as a plain pointer, valid while this lives.
  template <class T>
  T* Adopt(std::unique_ptr<T> Component) {
    T* Plain = Component.get();
    FComponents.push_back(std::move(Component));
    return Plain;
  }
  // Destroys the owned components, the last made first.
  void DestroyComponents();

 private:
  std::vector<std::unique_ptr<TComponent>> FComponents;
};
