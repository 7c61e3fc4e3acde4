# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the install scripts: their apt-get and dpkg calls wait for another run of the package
# manager (an upgrade on a machine's first boot, the daily one, an install in another terminal)
# instead of failing at once, for up to ten minutes, and say what they wait for.
# Needs as_root (an array: empty, or sudo) set by the script that sources it.

# How long a call waits for the lock, in seconds.
package_lock_wait=${SPLICORA_PACKAGE_LOCK_WAIT:-600}
# What apt and dpkg lock while they change the machine.
package_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# The processes holding one of the locks open, as "name (pid)"; nothing when none is. apt and
# dpkg hold their lock files open while they hold the lock (a record lock, which flock(1) does
# not see), so whoever has one open is another run. Another user's processes show only to root.
package_lock_holders() {
    local lock pid holders=()
    command -v fuser >/dev/null || return 0
    for lock in "${package_locks[@]}"; do
        [ -e "$lock" ] || continue
        for pid in $(fuser "$lock" 2>/dev/null); do
            holders+=("$(ps -o comm= -p "$pid" 2>/dev/null || echo '?') ($pid)")
        done
    done
    [ ${#holders[@]} -eq 0 ] || echo "${holders[*]}"
}

# Returns once no other run holds the package manager's lock; fails with a message after
# package_lock_wait seconds.
wait_for_package_manager() {
    local holders waited=0
    holders=$(package_lock_holders)
    [ -n "$holders" ] || return 0
    echo "Waiting for the package manager (another apt or dpkg run holds its lock: $holders) ..." >&2
    while holders=$(package_lock_holders) && [ -n "$holders" ]; do
        if [ "$waited" -ge "$package_lock_wait" ]; then
            echo "Gave up after $((package_lock_wait / 60)) minutes: another apt or dpkg run still holds the" \
                "package manager's lock ($holders). Let it finish, then run this again." >&2
            return 1
        fi
        sleep 2
        waited=$((waited + 2))
    done
}

# apt-get as root, once the lock is free; apt-get itself waits as long again should another run
# take the lock in between (its Lock::Timeout covers update as well since apt 1.9.11).
package_apt_get() { # apt-get arguments...
    wait_for_package_manager || return 1
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout="$package_lock_wait" "$@"
}

# dpkg as root, once the lock is free: dpkg has no waiting of its own.
package_dpkg() { # dpkg arguments...
    wait_for_package_manager || return 1
    "${as_root[@]}" dpkg "$@"
}
