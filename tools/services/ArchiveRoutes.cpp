// The makers' image archive: POST /submitp takes one archived drawing as its Protocol
// Buffers bytes (labelled "application/json", which is what the game sends) and stores it;
// 400 with the reason for a body that does not decode or is over the size limit, else
// 200 with an empty body (the game reads no answer).
#include <httplib.h>

#include <memory>
#include <span>

#include "drawing/DrawInformation.h"
#include "tools/services/ArchiveStore.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {
namespace {

// Far above any drawing a round leaves (a busy canvas is a few hundred kilobytes).
constexpr std::size_t kMaxArchiveBodyBytes = 8u * 1024 * 1024;

}  // namespace

void RegisterArchiveRoutes(httplib::Server& server, RouteContext& context) {
    auto store = std::make_shared<ArchiveStore>(context.config.databasePath);
    server.Post("/submitp", [store](const httplib::Request& rq, httplib::Response& rs) {
        if (rq.body.size() > kMaxArchiveBodyBytes) return ReplyError(rs, 400, "drawing too large");
        DrawInformation info;
        std::string error;
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(rq.body.data()),
                                                  rq.body.size());
        if (!DrawInformation::FromProto(bytes, info, error)) return ReplyError(rs, 400, error);
        ArchivedImage image;
        image.word = info.Word;
        image.language = info.Language;
        image.gameMode = info.GameMode;
        image.strokes = static_cast<std::int64_t>(info.Drawing.size());
        image.body = rq.body;
        if (!store->Add(image)) return ReplyError(rs, 500, "could not store the drawing");
        rs.status = 200;
    });
}

}  // namespace scrivora
