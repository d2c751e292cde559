/*
 * Builds the test authorities and server certificates with OpenSSL the first time testPki() is
 * called, and writes only the trusted authority's certificate to a PEM file in the object's
 * temporary folder. makeCredentials makes each key and certificate, and require aborts the program
 * at any failed step, so a caller never gets partly built credentials.
 */
#include "TestPki.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>

namespace {
void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "test certificates: %s failed\n", what);
    std::abort();
}

void addExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    require(ext && X509_add_ext(cert, ext, -1) == 1, "X509_add_ext");
    // When ext is null, require has already aborted before this free.
    X509_EXTENSION_free(ext);
}

// A certificate for a new P-256 key: a self-signed authority when `issuer` is
// null, else a server certificate for `altNames` signed by `issuer`.
Credentials makeCredentials(const char* commonName, const Credentials* issuer,
                            const char* altNames) {
    // Serial numbers count up over every call in the program: the trusted authority gets 1, the
    // untrusted one 2, then each server certificate the next number.
    static long serial = 1;
    Credentials out;
    out.key.reset(EVP_EC_gen("P-256"));
    require(out.key != nullptr, "EVP_EC_gen");
    out.cert.reset(X509_new());
    X509* cert = out.cert.get();
    // The value 2 selects X.509 version 3, the version that carries extensions.
    require(X509_set_version(cert, 2) == 1, "X509_set_version");
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    // Valid from one hour before creation until 24 hours after it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    require(X509_set_pubkey(cert, out.key.get()) == 1, "X509_set_pubkey");
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // For a self-signed authority the issuer is the certificate itself and it is signed with its
    // own key.
    X509* issuerCert = issuer ? issuer->cert.get() : cert;
    EVP_PKEY* issuerKey = issuer ? issuer->key.get() : out.key.get();
    require(X509_set_issuer_name(cert, X509_get_subject_name(issuerCert)) == 1,
            "X509_set_issuer_name");

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context names issuer and subject, so "hash" and "keyid:always" can compute key
    // identifiers from their keys.
    X509V3_set_ctx(&ctx, issuerCert, cert, nullptr, nullptr, 0);
    addExtension(cert, &ctx, NID_subject_key_identifier, "hash");
    addExtension(cert, &ctx, NID_authority_key_identifier, "keyid:always");
    if (issuer) {
        addExtension(cert, &ctx, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert, &ctx, NID_key_usage, "critical,digitalSignature");
        addExtension(cert, &ctx, NID_ext_key_usage, "serverAuth");
        addExtension(cert, &ctx, NID_subject_alt_name, altNames);
    } else {
        // An authority certificate may sign certificates and revocation lists.
        addExtension(cert, &ctx, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    require(X509_sign(cert, issuerKey, EVP_sha256()) > 0, "X509_sign");
    return out;
}

void writePem(const QString& path, X509* cert) {
    FILE* file = std::fopen(path.toLocal8Bit().constData(), "w");
    require(file != nullptr, "fopen");
    require(PEM_write_X509(file, cert) == 1, "PEM_write_X509");
    std::fclose(file);
}
}  // namespace

const TestPki& testPki() {
    // Function-local statics: the lambda runs once, on the first call, and later calls return the
    // same object.
    static TestPki pki;
    static const bool made = [] {
        require(pki.dir.isValid(), "QTemporaryDir");
        // The authorities are made before the server certificates that they sign.
        pki.trustedCa = makeCredentials("CRYVA Test Authority", nullptr, nullptr);
        pki.untrustedCa = makeCredentials("CRYVA Unknown Authority", nullptr, nullptr);
        pki.server = makeCredentials("127.0.0.1", &pki.trustedCa, "IP:127.0.0.1");
        pki.rogueServer = makeCredentials("127.0.0.1", &pki.untrustedCa, "IP:127.0.0.1");
        pki.otherNamed =
            makeCredentials("cryva-other.invalid", &pki.trustedCa, "DNS:cryva-other.invalid");
        pki.trustedCaFile = pki.dir.filePath(QStringLiteral("trusted-ca.pem"));
        writePem(pki.trustedCaFile, pki.trustedCa.cert.get());
        return true;
    }();
    (void)made;
    return pki;
}
