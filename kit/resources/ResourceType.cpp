/*
 * Turns a kind into text for log lines and the like.
 */
#include "kit/resources/ResourceType.h"

namespace HcUtils {

std::string ResourceTypeName(ResourceType type) {
    switch (type) {
        case ResourceType::Default: return "Default";
        case ResourceType::Water: return "Water";
        case ResourceType::Apple: return "Apple";
        case ResourceType::Lemon: return "Lemon";
        case ResourceType::Cherry: return "Cherry";
        case ResourceType::Coin: return "Coin";
    }
    // Reached only by a value that matches no case, such as one cast from -1, which gives "-1".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace HcUtils
