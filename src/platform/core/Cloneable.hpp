#pragma once

#include "platform/core/Component.hpp"

#include <memory>

namespace platform {

// Gives a component its Clone through its copy constructor:
//   class Spinner : public Cloneable<Spinner> { ... };
//   class SliderReset : public Cloneable<SliderReset, Resetable> { ... };
// Ref fields that point inside the template are pointed at the copy's own objects.
template <class Derived, class Base = Component> class Cloneable : public Base {
public:
    using Base::Base;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace platform
