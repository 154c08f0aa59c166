# SPDX-License-Identifier: GPL-3.0-or-later
"""One class folder on a file server, mounted by two "machines".

The server is an sshd of the test's own on a loopback port, with a key made
for the test; each machine is an sshfs mount of the same server folder, with
its own cache, as two lab computers mounting one share. Where the machine has
no /dev/fuse, sshd or sshfs, the test says so and is skipped.
"""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77  # the exit status CTest takes for a skipped test


def left_by_the_mount(name):
    """A file the client file system keeps in place of one removed while
    another process of the same machine had it open (a lock file being read):
    sshfs leaves these, NFS removes its own at the last close. Or the trash of
    the account that deleted a user, which the desktop's rules put at the top
    of the mount that held the file. The program reads no such name."""
    return name.startswith(".fuse_hidden") or name.startswith(".nfs") or name.startswith(".Trash")


# Every machine of a lab imaged from one disk: one /etc/machine-id, one host
# name, and process numbers that repeat, as each runs in namespaces of its own.
LAB_HOST = "lab-pc"


def one_image(command):
    """The command as run on one more machine of the lab's one image."""
    return ["unshare", "--uts", "--pid", "--fork", "--mount-proc",
            "sh", "-c", 'hostname "$0" && "$@"', LAB_HOST] + list(command)


def innermost(process):
    """The process id, as this machine sees it, of the command one_image() ran:
    the last of the chain unshare, sh, command. A chain already ended fails the test."""
    pid = process.pid
    for _ in range(50):
        try:
            with open(f"/proc/{pid}/task/{pid}/children") as file:
                children = file.read().split()
        except FileNotFoundError:
            raise RuntimeError(f"{process.args[-6:]} ended before it could be stopped")
        if not children:
            return pid
        pid = int(children[0])
    return pid


def skip_unless_possible():
    missing = [what for what, there in (("/dev/fuse", os.path.exists("/dev/fuse")),
                                        ("sshd", os.path.exists("/usr/sbin/sshd")),
                                        ("sshfs", shutil.which("sshfs")),
                                        ("fusermount", shutil.which("fusermount") or shutil.which("fusermount3")),
                                        ("ssh-keygen", shutil.which("ssh-keygen")),
                                        ("unshare", shutil.which("unshare")))
               if not there]
    if missing:
        print(f"skipped: no {', '.join(missing)} on this machine, so no network file system can be mounted")
        sys.exit(SKIP)
    if os.geteuid() != 0:
        print("skipped: the test's own sshd must run as root to serve the share")
        sys.exit(SKIP)


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Share:
    """The server folder `server` and its two mounts `machines[0]`, `machines[1]`."""

    def __init__(self, machines=2):
        self.count = machines
        self.root = tempfile.mkdtemp(prefix="bukvoplet-share-")
        self.server = os.path.join(self.root, "server", "class")
        self.machines = [os.path.join(self.root, f"machine{n + 1}") for n in range(machines)]
        self.sshd = None
        self.mounted = []

    def __enter__(self):
        try:
            self._start_server()
            for mount in self.machines:
                self._mount(mount)
            return self
        except BaseException:
            self.__exit__(None, None, None)
            raise

    def __exit__(self, *exc):
        for mount in reversed(self.mounted):
            for _ in range(50):
                if subprocess.run(["fusermount", "-u", mount], stderr=subprocess.DEVNULL).returncode == 0:
                    break
                time.sleep(0.1)
            else:
                subprocess.run(["fusermount", "-u", "-z", mount], stderr=subprocess.DEVNULL)
        if self.sshd and self.sshd.poll() is None:
            self.sshd.terminate()
            self.sshd.wait(timeout=10)
        shutil.rmtree(self.root, ignore_errors=True)
        return False

    def _start_server(self):
        os.makedirs(self.server)
        keys = os.path.join(self.root, "keys")
        os.makedirs(keys, mode=0o700)
        host_key = os.path.join(keys, "host")
        self.key = os.path.join(keys, "client")
        for key in (host_key, self.key):
            subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", key], check=True)
        shutil.copy(self.key + ".pub", os.path.join(keys, "authorized"))
        self.port = _free_port()
        config = os.path.join(keys, "sshd_config")
        with open(config, "w") as out:
            out.write(f"Port {self.port}\nListenAddress 127.0.0.1\nHostKey {host_key}\n"
                      f"AuthorizedKeysFile {keys}/authorized\nPidFile {keys}/sshd.pid\n"
                      "StrictModes no\nUsePAM no\nPasswordAuthentication no\nPermitRootLogin yes\n"
                      "Subsystem sftp internal-sftp\n")
        os.makedirs("/run/sshd", exist_ok=True)
        self.sshd = subprocess.Popen(["/usr/sbin/sshd", "-D", "-e", "-f", config],
                                     stdout=subprocess.DEVNULL, stderr=open(os.path.join(keys, "sshd.log"), "w"))
        deadline = time.monotonic() + 20
        while True:
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                    return
            except OSError:
                if self.sshd.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("the test's sshd did not start")
                time.sleep(0.05)

    def _mount(self, mount):
        # Each machine looks a file up again when it opens it, as NFS does
        # (close-to-open) and SMB with strict caching: sshfs's own cache would
        # show a lock file for 20 s after the other machine let it go, and the
        # kernel's second of cached size would cut short a file just grown.
        os.makedirs(mount)
        subprocess.run(["sshfs", "-p", str(self.port), "-o",
                        f"IdentityFile={self.key},StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,"
                        "LogLevel=ERROR,allow_other,dir_cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0",
                        f"root@127.0.0.1:{self.server}", mount], check=True, timeout=30)
        self.mounted.append(mount)


def accounts_arguments():
    """The worker and fixtures of a test that runs as other accounts, or None
    where those cannot be taken (the test is then skipped)."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--worker", required=True)
    parser.add_argument("--fixtures", required=True)
    args = parser.parse_args()
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        print("skipped: taking other uids needs root and setpriv")
        return None
    return args


def class_folder_for_accounts(root, args, group):
    """Makes ROOT/class from the fixtures as an administrator sets a class folder
    up for the accounts of GROUP (the group owns it, group write, setgid), with
    a copy of the worker the accounts can run; gives (folder, worker)."""
    os.chmod(root, 0o755)
    worker = os.path.join(root, "stressworker")
    shutil.copy(args.worker, worker)
    os.chmod(worker, 0o755)
    folder = os.path.join(root, "class")
    os.mkdir(folder)
    for name in os.listdir(args.fixtures):
        shutil.copy(os.path.join(args.fixtures, name), folder)
    for name in os.listdir(folder) + ["."]:
        path = os.path.join(folder, name)
        os.chown(path, 0, group)
        os.chmod(path, 0o2770 if name == "." else 0o664)
    return folder, worker
