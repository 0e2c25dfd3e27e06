/*
 * Each lookup goes to one table held by an instance made on first use; GetTranslation asks Has
 * first, so a missing key gives empty text instead of reaching Get.
 */
#include "core/Localization.h"

namespace hx {

std::unique_ptr<Localization> Localization::instance_;

Localization& Localization::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<Localization>();
    }
    return *instance_;
}

void Localization::ResetInstance() {
    instance_.reset();
}

std::string Localization::GetTranslation(std::string_view key) {
    return table_.Has(key) ? table_.Get(key) : std::string();
}

std::string Localization::Get(std::string_view key, const std::vector<std::string>& params) {
    return table_.Get(key, params);
}

}  // namespace hx
