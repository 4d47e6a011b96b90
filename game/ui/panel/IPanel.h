#pragma once

namespace Trickfield {

// Something the factories can show and hide.
class IPanel {
public:
    virtual ~IPanel() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace Trickfield
