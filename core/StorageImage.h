// The cache of downloaded pictures for the run: picture texts (the PNG encoding of a picture in
// standard Base64) by the key of their URL (UtilsCommon::GetMd5). The game-data root hands it
// the save's dictionary when the save is loaded, and the game empties it when it quits; nothing
// expires otherwise. Its only mark in the key-value store is the key "StorageImage" (0), set
// when the cache is made.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/ClassExtension.h"
#include "engine/render/Texture2D.h"

namespace engine {
class KeyValueStore;
}

namespace hx {

class StorageImage : public ClassExtension {
  public:
    static constexpr const char* storageKey = "StorageImage";

    static StorageImage& Instance();
    // Drops the cache and forgets the store, as before the first start.
    static void ResetInstance();
    // The player's key-value store (set by the start-up before the save loads).
    // The owner clears it when the store goes, so no later cache writes into a freed one.
    static void SetStore(engine::KeyValueStore* iStore) { s_store = iStore; }
    static engine::KeyValueStore* Store() { return s_store; }

    // Takes the entries of the save's dictionary.
    void init(const std::map<std::string, std::string>& iDic);
    bool IsExistTexture(const std::string& iUrl) const;
    bool GetTexture(const std::string& iUrl, std::string& oText) const;
    // Stores the picture under the URL's key; a key already present keeps its first picture.
    void SaveTexture2D(const std::string& iUrl, const engine::Texture2D& iTexture);
    // oTexture starts as a new blank 100 x 100 texture; true when the URL's picture was found
    // and decoded into it (it takes the picture's size). A stored text that is not a picture
    // is reported and dropped, so that the picture can be fetched again.
    bool LoadTexture2D(const std::string& iUrl, engine::TexturePtr& oTexture);
    void SaveKey(const std::string& iKey, const std::string& iText);
    void ClearImageCache() { dic.clear(); }

    std::map<std::string, std::string> dic;

  private:
    StorageImage();
    static std::unique_ptr<StorageImage> instance_;
    static inline engine::KeyValueStore* s_store = nullptr;
};

}  // namespace hx
