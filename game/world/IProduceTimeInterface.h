#pragma once
// The gold production rate of the current wave, in gold per second.
class IProduceTimeInterface {
public:
    virtual ~IProduceTimeInterface() = default;
    virtual double ProduceSpeedSec() = 0;
};
