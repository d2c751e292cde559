#pragma once
// Throw-away certificate authorities and server certificates, made in memory
// once per test program. Only the trusted authority is written to a PEM file,
// which tests hand to the web module as its extra trusted authority.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

struct X509Free {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

struct Credentials {
    std::unique_ptr<EVP_PKEY, KeyFree> key;
    std::unique_ptr<X509, X509Free> cert;
};

struct TestPki {
    QTemporaryDir dir;
    Credentials trustedCa;
    Credentials untrustedCa;
    Credentials server;       // 127.0.0.1, from the trusted authority
    Credentials rogueServer;  // 127.0.0.1, from the untrusted authority
    Credentials otherNamed;   // another host name, from the trusted authority
    QString trustedCaFile;    // PEM of trustedCa
};

// Made on first use; aborts the test program if OpenSSL fails.
const TestPki& testPki();
