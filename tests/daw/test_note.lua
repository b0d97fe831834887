ardour {
	["type"]    = "dsp",
	name        = "VornaSynth Test Note",
	category    = "Utility",
	license     = "MIT",
	author      = "VornaSynth",
	description = [[Plays one note at a fixed transport position, so that every bounce of a session is the same]]
}

-- Middle C from 0.1 s to 0.6 s of the timeline at 48 kHz.
local noteOn, noteOff = 4800, 28800

function dsp_ioconfig ()
	return { { midi_in = 1, midi_out = 1, audio_in = 0, audio_out = 0 }, }
end

function dsp_run (_, _, n_samples)
	local count = 1
	local function send (time, data)
		midiout[count] = { time = time, data = data }
		count = count + 1
	end

	for _, event in pairs (midiin) do
		send (event.time, event.data)
	end

	if not Session:transport_rolling () then return end

	local start = Session:transport_sample ()
	if start <= noteOn and noteOn < start + n_samples then
		send (noteOn - start + 1, { 0x90, 60, 100 })
	end
	if start <= noteOff and noteOff < start + n_samples then
		send (noteOff - start + 1, { 0x80, 60, 0 })
	end
end
