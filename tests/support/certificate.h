/*
 * Runs the openssl tool at construction to write a key and a certificate into a temporary folder,
 * then hands out their paths; if the command fails, the constructor throws.
 */
#pragma once

#include <cstdlib>

#include "base/error.h"
#include "support/temp_folder.h"

namespace rivod::test {

/// A self-signed certificate for the address 127.0.0.1, and its key.
class Certificate {
public:
    Certificate() {
        const std::string command = base::Format(
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=test -addext subjectAltName=IP:127.0.0.1 "
            "-keyout {0} -out {1} 2>/dev/null",
            KeyFile(), File());
        if (std::system(command.c_str()) != 0) throw base::Error("can't make a certificate");
    }

    std::filesystem::path File() const { return m_folder / "certificate.pem"; }
    std::filesystem::path KeyFile() const { return m_folder / "key.pem"; }

private:
    // Ready before the constructor's body runs, which already builds both paths from it.
    TempFolder m_folder;
};

}  // namespace rivod::test
