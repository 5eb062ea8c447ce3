// The host of the programs when they run under Node (the scenario tests on the real file
// system): getenv sees the process's environment, a finished file stays where it was written,
// and the printer is the system's spooler `lp`, fed the document as the POSIX build feeds it.
Module['preRun'] = [function () {
  for (var name in process.env) ENV[name] = process.env[name];
}];
Module['ratkoHost'] = {
  offerFile: function (path) {},
  print: function (bytes) {
    var run = require('child_process').spawnSync('lp', [], {input: Buffer.from(bytes), stdio: ['pipe', 'ignore', 'ignore']});
    return run.status === 0;
  }
};
