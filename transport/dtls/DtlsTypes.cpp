// Names of the record layer's content and handshake types.
#include "transport/dtls/DtlsTypes.h"

namespace scrivora::dtls {

// Gives content and handshake types as text for people to read. Both overloads work alike: a value
// with an enumerator returns its name from inside the switch, and any other value drops out of the
// switch and is printed as its decimal number, so an unknown type still yields usable text.
std::string ToString(ContentType type) {
    switch (type) {
        case ContentType::ChangeCipherSpec: return "ChangeCipherSpec";
        case ContentType::Alert: return "Alert";
        case ContentType::Handshake: return "Handshake";
        case ContentType::ApplicationData: return "ApplicationData";
    }
    return std::to_string(static_cast<int>(type));
}

std::string ToString(HandshakeType type) {
    switch (type) {
        case HandshakeType::HelloRequest: return "HelloRequest";
        case HandshakeType::ClientHello: return "ClientHello";
        case HandshakeType::ServerHello: return "ServerHello";
        case HandshakeType::HelloVerifyRequest: return "HelloVerifyRequest";
        case HandshakeType::Certificate: return "Certificate";
        case HandshakeType::ServerKeyExchange: return "ServerKeyExchange";
        case HandshakeType::CertificateRequest: return "CertificateRequest";
        case HandshakeType::ServerHelloDone: return "ServerHelloDone";
        case HandshakeType::CertificateVerify: return "CertificateVerify";
        case HandshakeType::ClientKeyExchange: return "ClientKeyExchange";
        case HandshakeType::Finished: return "Finished";
    }
    // A byte cast to the enum may match no enumerator: 4 comes out as "4".
    return std::to_string(static_cast<int>(type));
}

}  // namespace scrivora::dtls
