#!/usr/bin/env bash
# A one-node Slurm cluster on 127.0.0.1, its state in a folder of its own: munged, slurmctld and
# slurmd started here and stopped by their pids at the end, whatever happens. It runs the
# repository's job scripts: a sweep of 4 tasks and a verification of 4, each with its merge
# step, and checks that the merged report is one process's run byte for byte and that every
# replay agrees. It fails when the cluster does not come up.
#   tests/slurm/cluster_test.sh path/to/mergewave
set -euo pipefail
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
repo=$(cd "$(dirname "$0")/../.." && pwd)
root=$(mktemp -d /tmp/mergewave-slurm.XXXXXX)
pids=()

fail() {
  echo "slurm cluster test: $*" >&2
  for log in "$root"/log/*.log; do
    [ -f "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

stop_daemons() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$root"
}
trap stop_daemons EXIT

# A port no socket holds, on 127.0.0.1: below the range the system hands out to outgoing
# connections (a port one of those holds cannot be bound either), and in no socket's local
# address in /proc/net/tcp and tcp6.
free_port() {
  local port low
  read -r low _ </proc/sys/net/ipv4/ip_local_port_range
  for _ in $(seq 50); do
    port=$((10000 + RANDOM % (low - 10000)))
    hex=$(printf ':%04X' "$port")
    if ! awk -v port="$hex" 'substr($2, length($2) - 4) == port {found = 1} END {exit !found}' \
      /proc/net/tcp /proc/net/tcp6 2>/dev/null; then
      echo "$port"
      return
    fi
  done
  fail "no free port found"
}

# Waits for a pid file, then remembers its daemon.
remember_daemon() {
  local file=$1
  for _ in $(seq 100); do
    if [ -s "$file" ]; then
      pids+=("$(cat "$file")")
      return
    fi
    sleep 0.1
  done
  fail "$(basename "$file" .pid) did not start"
}

for cmd in munged slurmctld slurmd sbatch squeue scontrol; do
  command -v "$cmd" >/dev/null || fail "$cmd is missing (scripts/setup.sh installs it)"
done

# munged refuses a key folder that others may enter, and a socket folder that they may not.
mkdir -p "$root"/{keys,socket,log,state,spool,work}
chmod 700 "$root/keys"
chmod 755 "$root" "$root/socket"
dd if=/dev/urandom of="$root/keys/munge.key" bs=1024 count=1 status=none
chmod 400 "$root/keys/munge.key"
socket=$root/socket/munge.socket
munged --socket="$socket" --key-file="$root/keys/munge.key" --log-file="$root/log/munged.log" \
  --pid-file="$root/socket/munged.pid" --seed-file="$root/state/munged.seed" ||
  fail "munged did not start"
remember_daemon "$root/socket/munged.pid"

ctld_port=$(free_port)
slurmd_port=$(free_port)
[ "$ctld_port" != "$slurmd_port" ] || slurmd_port=$((ctld_port + 1))
export SLURM_CONF=$root/slurm.conf
cat >"$SLURM_CONF" <<CONF
ClusterName=mergewave
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
CommunicationParameters=NoCtldInAddrAny,NoInAddrAny
AuthType=auth/munge
AuthInfo=socket=$socket
CredType=cred/munge
SlurmUser=$(id -un)
SlurmdUser=$(id -un)
StateSaveLocation=$root/state
SlurmdSpoolDir=$root/spool
SlurmctldPidFile=$root/state/slurmctld.pid
SlurmdPidFile=$root/spool/slurmd.pid
SlurmctldLogFile=$root/log/slurmctld.log
SlurmdLogFile=$root/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
ReturnToService=2
MinJobAge=600
NodeName=mergewave-node NodeHostname=localhost NodeAddr=127.0.0.1 CPUs=4 State=UNKNOWN
PartitionName=test Nodes=mergewave-node Default=YES MaxTime=INFINITE State=UP
CONF

slurmctld -i || fail "slurmctld did not start"
remember_daemon "$root/state/slurmctld.pid"
slurmd -N mergewave-node || fail "slurmd did not start"
remember_daemon "$root/spool/slurmd.pid"

# Both daemons listen on 127.0.0.1 alone.
for port in "$ctld_port" "$slurmd_port"; do
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
  done
  # Listening sockets of the port in /proc/net/tcp and tcp6: local address, state 0A.
  hex=$(printf '%04X' "$port")
  listening=$(awk -v port=":$hex" '$4 == "0A" && substr($2, length($2) - 4) == port {print $2}' \
    /proc/net/tcp /proc/net/tcp6 2>/dev/null | sort -u | tr '\n' ' ')
  [ "$listening" = "0100007F:$hex " ] || fail "port $port listens on $listening, not 127.0.0.1 alone"
done

for _ in $(seq 300); do
  state=$(sinfo -h -n mergewave-node -o %T 2>/dev/null || true)
  [ "$state" = idle ] && break
  sleep 0.1
done
[ "$state" = idle ] || fail "the node did not come up (state '$state')"

# Until none of the jobs is queued or running.
wait_for_jobs() {
  for _ in $(seq 1200); do
    [ -z "$(squeue -h -j "$1" -o %i 2>/dev/null)" ] && return
    sleep 0.1
  done
  fail "jobs $1 did not finish"
}

exit_code_of() {
  scontrol show job -o "$1" | sed -n 's/.* ExitCode=\([0-9]*:[0-9]*\).*/\1/p'
}

export MERGEWAVE=$exe
cd "$root/work"
sweep=(--matches 6 --strategy simple,sensible --waves 3 --extra 0 --seed 11
  --vary Tower1Cost=150,190)

# One process: the report the array must give; and replays of Normal matches to verify.
"$exe" simulate "${sweep[@]}" --out "$root/single" >"$root/single.out" 2>/dev/null
"$exe" simulate --matches 10 --waves 2 --extra 0 --out "$root/normal" --replays "$root/replays" \
  >/dev/null 2>&1

read -r array merge < <("$repo/scripts/slurm/submit.sh" sweep 4 "$root/sweep" "${sweep[@]}")
wait_for_jobs "$array,$merge"
for i in 1 2 3 4; do
  [ -f "$root/sweep/task-$i/results.csv" ] || fail "sweep task $i left no results"
done
[ "$(exit_code_of "$merge")" = 0:0 ] || fail "the sweep's merge ended with $(exit_code_of "$merge")"
for file in results.csv summary.json clear_rate_by_Tower1Cost.svg survival.svg; do
  cmp "$root/single/$file" "$root/sweep/merged/$file" || fail "merged $file differs"
done
cmp "$root/single.out" "$root/sweep/merge.out" || fail "the merged tables differ"

replays=("$root"/replays/*.mwreplay)
[ ${#replays[@]} -eq 40 ] || fail "${#replays[@]} replays, not 40"
read -r array merge < <("$repo/scripts/slurm/submit.sh" verify 4 "$root/verify" "${replays[@]}")
wait_for_jobs "$array,$merge"
[ "$(exit_code_of "$merge")" = 0:0 ] || fail "the verification ended with $(exit_code_of "$merge")"
"$exe" verify --jobs 4 "${replays[@]}" >"$root/verify.single"
cmp "$root/verify.single" "$root/verify/merge.out" || fail "the merged lines differ"
agreeing=$(grep -c ': agrees$' "$root/verify/merge.out")
[ "$agreeing" -eq 40 ] || fail "$agreeing of 40 replays agree"
echo "slurm cluster test: 4-task sweep merged as one run; 40 replays verified in 4 tasks, all agree"
