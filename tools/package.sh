#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Brevolium for release, makes its Debian package in
# build-package/ and checks it with lintian, which must find no error and no warning.
# Install it with: apt install ./build-package/brevolium_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) and file find the package's dependencies; lintian checks it.
bash tools/install-deps.sh dpkg-dev file lintian
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DBREVOLIUM_TESTS=OFF -DBREVOLIUM_BENCH=OFF
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB)
ls -l build-package/brevolium_*.deb
lintian --pedantic --info --fail-on error,warning build-package/brevolium_*.deb
