#!/usr/bin/env bash
# Installs the Debian packages Deepvault builds and runs with, asking dpkg first so that a machine
# that has them all needs no network. Sourced by play.sh and test.sh.

DEEPVAULT_PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache lld
    zlib1g-dev libssl-dev
    clang libclang-rt-14-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libfontconfig-dev
    nlohmann-json3-dev libcurl4-openssl-dev libglm-dev
    libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-noto-cjk tzdata
)

deepvault_missing_packages() {
    local pkg
    for pkg in "${DEEPVAULT_PACKAGES[@]}"; do
        if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
            printf '%s\n' "$pkg"
        fi
    done
}

deepvault_install_deps() {
    local missing
    mapfile -t missing < <(deepvault_missing_packages)
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
