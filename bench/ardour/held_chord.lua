ardour {
	["type"]    = "dsp",
	name        = "VornaSynth Held Chord",
	category    = "Utility",
	license     = "MIT",
	author      = "VornaSynth",
	description = [[Holds a six-note chord while the transport rolls, for comparing synthesisers' CPU]]
}

-- C3 G3 C4 E4 G4 C5 at velocity 100, on at the start of the roll and off when it stops.
local notes = { 48, 55, 60, 64, 67, 72 }
local playing = false

function dsp_ioconfig ()
	return { { midi_in = 1, midi_out = 1, audio_in = 0, audio_out = 0 }, }
end

function dsp_run (_, _, n_samples)
	local count = 1
	for _, event in pairs (midiin) do
		midiout[count] = { time = event.time, data = event.data }
		count = count + 1
	end

	local rolling = Session:transport_rolling ()
	if rolling == playing then return end
	for _, note in ipairs (notes) do
		midiout[count] = { time = 1, data = { rolling and 0x90 or 0x80, note, rolling and 100 or 0 } }
		count = count + 1
	end
	playing = rolling
end
