#!/usr/bin/env bash
# Configures a build folder the one way play.sh and test.sh share, so that neither
# rebuilds what the other built:   tools/configure.sh BUILD_DIR [CMAKE ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
shift
# The JDK the engine's JNI bridge and its tests build against (openjdk-17-jdk-headless).
export JAVA_HOME=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
# shellcheck disable=SC2086
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLASTSIP_WERROR=$werror ${CMAKE_EXTRA:-} "$@" >/dev/null
