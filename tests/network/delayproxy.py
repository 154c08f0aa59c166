# SPDX-License-Identifier: GPL-3.0-or-later
"""A small TCP proxy on a loopback port that holds every piece of data a
while in each direction: in front of the tests' own sshd it stands in for a
school network's round trip (2 ms each way: a 4 ms network). Data keeps its
order; nothing is dropped.
"""

import asyncio
import socket
import threading

from share import Share


class DelayProxy:
    """Listens on 127.0.0.1:`port` (chosen when started) and passes each
    connection on to 127.0.0.1:`target`, `delay` seconds late each way."""

    def __init__(self, target, delay=0.002):
        self.target = target
        self.delay = delay
        self.port = None
        self._loop = asyncio.new_event_loop()
        self._thread = threading.Thread(target=self._loop.run_forever, daemon=True)
        self._server = None

    def start(self):
        self._thread.start()
        self._server = asyncio.run_coroutine_threadsafe(
            asyncio.start_server(self._connection, "127.0.0.1", 0), self._loop).result(timeout=10)
        self.port = self._server.sockets[0].getsockname()[1]
        return self

    def stop(self):
        async def close():
            self._server.close()
            tasks = [task for task in asyncio.all_tasks() if task is not asyncio.current_task()]
            for task in tasks:
                task.cancel()
            await asyncio.gather(*tasks, return_exceptions=True)
        asyncio.run_coroutine_threadsafe(close(), self._loop).result(timeout=10)
        self._loop.call_soon_threadsafe(self._loop.stop)
        self._thread.join(timeout=10)

    async def _connection(self, client_reader, client_writer):
        try:
            server_reader, server_writer = await asyncio.open_connection("127.0.0.1", self.target)
        except OSError:
            client_writer.close()
            return
        # As ssh sets on its own sockets: a small piece held back for an
        # acknowledgement would add tens of milliseconds the network has not.
        for writer in (client_writer, server_writer):
            writer.get_extra_info("socket").setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        pumps = asyncio.gather(self._pump(client_reader, server_writer), self._pump(server_reader, client_writer),
                               return_exceptions=True)
        try:
            await pumps
        except asyncio.CancelledError:
            pumps.cancel()
            await asyncio.gather(pumps, return_exceptions=True)

    async def _pump(self, reader, writer):
        """Reads as data comes and writes each piece once it has waited its delay."""
        loop = asyncio.get_running_loop()
        pieces = asyncio.Queue()

        async def send():
            while True:
                due, data = await pieces.get()
                wait = due - loop.time()
                if wait > 0:
                    await asyncio.sleep(wait)
                if not data:
                    writer.close()
                    return
                writer.write(data)
                await writer.drain()

        sender = asyncio.create_task(send())
        try:
            while True:
                data = await reader.read(1 << 16)
                pieces.put_nowait((loop.time() + self.delay, data))
                if not data:
                    break
            await sender
        except (OSError, asyncio.CancelledError):
            sender.cancel()
            writer.close()


class SlowShare(Share):
    """A Share whose machines reach the server through a DelayProxy."""

    def __init__(self, machines=2, delay=0.002):
        super().__init__(machines)
        self.delay = delay
        self.proxy = None

    def _start_server(self):
        super()._start_server()
        self.proxy = DelayProxy(self.port, self.delay).start()
        self.port = self.proxy.port

    def __exit__(self, *exc):
        result = super().__exit__(*exc)
        if self.proxy:
            self.proxy.stop()
        return result
