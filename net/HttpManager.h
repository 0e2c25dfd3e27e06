// The game's HTTP client: every exchange with the game server and the data host is a Post
// through it, and remote pictures come through GetTexture. Each request is a routine of this
// one scene component ("HttpManager", made on first use and kept across scene loads) that the
// frame loop resumes until the transfer is done; callbacks run on the main thread. Nothing
// blocks and nothing is queued: requests run side by side over the runtime's HTTP client.
//
// A POST that fails is tried again up to IntRetryCount times, 1 second apart; a retry counts
// only with a 2xx answer. Every request has its own budget, so one bad spell of a server never
// leaves later requests to the same address without retries. When all attempts fail the
// callback gets the first attempt. Addresses that are not http or https, and replies over the
// size limit, fail at once without retries (they would only fail again).
//
// Offline play is said once: the first exchange that cannot reach an address (no response at
// all) logs one error naming it; later failures to reach it, retries included, are logged as
// information only, until a response arrives, which is logged once more ("... answers again").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "net/AudioClip.h"
#include "net/WebRequest.h"

namespace engine {
class Image;
}

namespace hx {

class HttpManager : public engine::Component {
  public:
    static constexpr int IntRetryCount = 5;
    static constexpr double kTimeoutSeconds = 180.0;
    static constexpr double kRetryWaitSeconds = 1.0;
    // Replies of the game server are small; pictures and files may be larger.
    static constexpr std::size_t kMaxPostReplyBytes = 4u * 1024u * 1024u;
    static constexpr std::size_t kMaxDownloadBytes = 64u * 1024u * 1024u;
    // Pictures wider or higher than this are refused.
    static constexpr int kMaxTextureSide = 4096;

    using Headers = std::vector<std::pair<std::string, std::string>>;
    using RequestCallback = std::function<void(const WebRequest&)>;
    using TextureCallback = std::function<void(std::shared_ptr<const engine::Image>)>;
    using AudioCallback = std::function<void(std::shared_ptr<const AudioClip>)>;

    // Retries spent per URL over the run (a record for diagnosis, not a budget).
    static inline std::map<std::string, int> dicRecordRequestCount;

    // The instance, made on first use in the current scene; nullptr without a scene.
    static HttpManager* Instance();
    // Forgets the instance and the retry record (tests).
    static void ResetForTests();

    // POST of the text with "Content-Type: application/json" (and the extra headers); the
    // callback gets the accepted attempt or, when all failed, the first one.
    void Post(const std::string& serverURL, const std::string& postData, RequestCallback callback,
              Headers headers = {});
    // GET with the body kept as text; the callback gets the request whatever its outcome.
    void Get(const std::string& url, RequestCallback callback);
    // GET written to the file (through a temporary file beside it, so a failed download never
    // leaves half a file under the name); the callback gets the request whatever its outcome.
    void DownloadFile(const std::string& url, const std::string& downloadFilePathAndName,
                      RequestCallback callback);
    // GET of a PNG or JPEG picture of at most kMaxTextureSide on each side, decoded to RGBA;
    // the callback gets nullptr on a network or HTTP error or a picture that does not decode.
    // After the callback the routine waits for the end of the frame and ends.
    void GetTexture(const std::string& url, TextureCallback callback);
    // GET of a clip of the given type (AudioClip::kTypeWav); the callback always runs, with
    // nullptr when the download or the decoding fails.
    void GetAudioClip(const std::string& url, AudioCallback callback, int audioType);
    // PUT of the raw bytes with no content type; true when neither kind of error occurred.
    void UploadByPut(const std::string& url, std::string contentBytes,
                     std::function<void(bool)> callback);

  protected:
    void OnDestroy() override;

  private:
    // Notes whether the exchange reached its address and says a change once; true when the
    // address is known to be out of reach now (its failures are then not errors worth a line).
    bool NoteReach(const std::string& iUrl, const WebRequest& iResult);

    // Addresses (scheme and authority) whose last exchange reached nothing.
    static inline std::set<std::string> unreachable_;

    engine::Routine _Post(std::string serverURL, std::string body, Headers headers,
                          RequestCallback callback);
    engine::Routine _Get(std::string url, RequestCallback callback);
    engine::Routine _Download(std::string url, std::string path, RequestCallback callback);
    engine::Routine _GetTexture(std::string url, TextureCallback callback);
    engine::Routine _GetAudioClip(std::string url, AudioCallback callback, int audioType);
    engine::Routine _Put(std::string url, std::string body, std::function<void(bool)> callback);
};

}  // namespace hx
