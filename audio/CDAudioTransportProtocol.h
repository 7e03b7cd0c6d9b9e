// Transport of one playing sound; each operation answers whether it succeeded.
#pragma once

namespace tarra {

class CDAudioTransportProtocol {
public:
    virtual ~CDAudioTransportProtocol() = default;
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual bool rewind() = 0;
};

}  // namespace tarra
