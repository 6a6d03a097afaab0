#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quiet when all are there.
set -euo pipefail

packages=(g++ make cmake pkg-config libsqlite3-dev libgtest-dev clang-format
  libsdl2-dev libsdl2-ttf-dev libpng-dev fonts-dejavu-core xvfb xauth nodejs
  libgl1 libglx-mesa0 libgl1-mesa-dri
  dpkg-dev desktop-file-utils emscripten node-acorn esbuild chromium libxml2-utils clang
  libclang-rt-14-dev libcli11-dev sox)
# The batch test's one-node cluster (tests/slurm_cluster_test.sh starts its own daemons).
daemon_packages=(munge slurm-wlm slurmctld slurmd)
packages+=("${daemon_packages[@]}")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "setup: installing ${missing[*]}"
# Installing the cluster's packages must neither start their system daemons nor enable them:
# while this policy is in place, invoke-rc.d refuses every start (101, "action forbidden"),
# and the units the packages enable are disabled again after.
policy=/usr/sbin/policy-rc.d
own_policy=false
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | "${sudo[@]}" tee "$policy" >/dev/null
  "${sudo[@]}" chmod 755 "$policy"
  own_policy=true
fi
remove_policy() {
  if [ "$own_policy" = true ]; then
    "${sudo[@]}" rm -f "$policy"
  fi
}
trap remove_policy EXIT
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
# The packages enable their units; the test starts daemons of its own, so none is left enabled.
for service in munge slurmctld slurmd; do
  case " ${missing[*]} " in *" $service "*) ;; *) continue ;; esac
  if command -v systemctl >/dev/null && [ -d /run/systemd/system ]; then
    "${sudo[@]}" systemctl disable --now "$service" >/dev/null 2>&1 || true
  else
    # Offline, update-rc.d turns the init script's links off and those of the unit too.
    "${sudo[@]}" update-rc.d "$service" disable >/dev/null 2>&1 || true
  fi
done
