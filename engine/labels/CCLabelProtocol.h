// The string interface every label answers: set and read its UTF-8 text.
#pragma once

namespace tarra {

class CCLabelProtocol {
public:
    virtual ~CCLabelProtocol() = default;
    virtual void setString(const char* label) = 0;
    virtual const char* getString() = 0;
};

}  // namespace tarra
