#pragma once
// A remembered flag that may not have been set yet. An unset flag is neither equal
// nor unequal to true or false; screen components use it to skip re-applying a state.
namespace scrivora {

class TrueFalseNotSet {
public:
    bool IsSet() const { return isSet_; }
    void Set(bool value) {
        value_ = value;
        isSet_ = true;
    }

    friend bool operator==(const TrueFalseNotSet& flag, bool value) { return flag.isSet_ && flag.value_ == value; }
    friend bool operator!=(const TrueFalseNotSet& flag, bool value) { return flag.isSet_ && flag.value_ != value; }
    friend bool operator!=(bool value, const TrueFalseNotSet& flag) { return flag != value; }

private:
    bool isSet_ = false;
    bool value_ = false;
};

}  // namespace scrivora
