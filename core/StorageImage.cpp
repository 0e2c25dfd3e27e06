/*
 * Keeps pictures as Base64 text in the map dic, under a key made from the URL by GetMd5.
 * SaveTexture2D encodes to PNG and then Base64 before storing, and LoadTexture2D undoes both
 * steps. The methods that take a URL treat one without a key as not cached. The one instance is
 * made on the first Instance() call, so SetStore has to come before that for the storage mark to
 * be written.
 */
#include "core/StorageImage.h"

#include "core/UtilsCommon.h"
#include "engine/base/Base64.h"
#include "engine/storage/KeyValueStore.h"

namespace hx {

std::unique_ptr<StorageImage> StorageImage::instance_;

StorageImage::StorageImage() {
    // A value already in the store is kept.
    if (s_store != nullptr && !s_store->HasKey(storageKey)) {
        s_store->SetInt(storageKey, 0);
    }
}

StorageImage& StorageImage::Instance() {
    if (!instance_) {
        instance_.reset(new StorageImage());
    }
    return *instance_;
}

void StorageImage::ResetInstance() {
    instance_.reset();
    s_store = nullptr;
}

void StorageImage::init(const std::map<std::string, std::string>& iDic) {
    // Replaces whatever was cached rather than adding to it.
    dic = iDic;
}

bool StorageImage::IsExistTexture(const std::string& iUrl) const {
    std::optional<std::string> key = UtilsCommon::GetMd5(iUrl);
    return key && dic.count(*key) != 0;
}

bool StorageImage::GetTexture(const std::string& iUrl, std::string& oText) const {
    std::optional<std::string> key = UtilsCommon::GetMd5(iUrl);
    auto it = key ? dic.find(*key) : dic.end();
    if (it == dic.end()) {
        return false;
    }
    oText = it->second;
    return true;
}

void StorageImage::SaveTexture2D(const std::string& iUrl, const engine::Texture2D& iTexture) {
    std::optional<std::string> key = UtilsCommon::GetMd5(iUrl);
    if (!key) {
        return;
    }
    const std::vector<std::uint8_t> png = iTexture.EncodeToPNG();
    if (png.empty()) {
        E("SaveTexture2D():the picture of {0} cannot be encoded", iUrl);
        return;
    }
    SaveKey(*key, engine::Base64::Encode(png));
}

bool StorageImage::LoadTexture2D(const std::string& iUrl, engine::TexturePtr& oTexture) {
    oTexture = std::make_shared<engine::Texture2D>(100, 100);
    std::optional<std::string> key = UtilsCommon::GetMd5(iUrl);
    auto it = key ? dic.find(*key) : dic.end();
    if (it == dic.end()) {
        return false;
    }
    // This text stands when the Base64 decoding fails, because LoadImage, which is handed it to
    // fill, is then not called.
    std::string error = "not Base64 text";
    std::optional<std::vector<std::uint8_t>> bytes = engine::Base64::Decode(it->second);
    if (bytes && oTexture->LoadImage(*bytes, &error)) {
        return true;
    }
    E("LoadTexture2D():the cached picture of {0} is unreadable ({1}); dropped", iUrl, error);
    dic.erase(it);
    return false;
}

void StorageImage::SaveKey(const std::string& iKey, const std::string& iText) {
    // emplace leaves an existing entry alone, so LoadTexture2D has to erase an unreadable one
    // before a new picture can be stored.
    dic.emplace(iKey, iText);
}

}  // namespace hx
